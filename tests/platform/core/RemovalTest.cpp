// Removal at the end of the frame while hooks create, move and re-activate objects, and scene
// teardown with hooks that spawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "tests/platform/core/HookJournal.h"

using namespace platform;

namespace {

using test::journal;
using test::Recorder;

// Leaves debris under itself when it goes, as wrecks and effects do.
class LeavesDebris : public Component {
 public:
  // The debris is created while its parent is already being removed, so it tests whether an object
  // born that late is still taken along. Its Recorder would put "debris.awake" in the journal if
  // it were woken.
  void onDestroy() override {
    GameObject* debris = gameObject().scene().createObject("debris", &transform());
    debris->addComponent<Recorder>("debris");
    debris->transform().setLocalPosition(Vector3(0, 1, 0));
  }
};

class RemovalTest : public test::HookJournalTest {};

// Runs the same hook down both paths that remove an object: a destroy followed by a frame, and a
// scene load that tears the old scene down. Neither may leave the debris behind or wake it.
TEST_F(RemovalTest, ObjectsMadeUnderADyingObjectByItsHooksGoWithIt) {
  struct Case {
    const char* name;
    bool bySceneLoad;
  };
  for (Case c : {Case{"removal", false}, Case{"scene load", true}}) {
    SCOPED_TRACE(c.name);
    GameObject* wreck = nullptr;
    engine.replaceActiveScene("s", 0, [&](Scene& s) {
      wreck = s.createObject("wreck");
      wreck->addComponent<LeavesDebris>();
    });
    // Drops the entries from loading, so the counts below cover the removal alone.
    journal.clear();
    if (c.bySceneLoad) {
      engine.replaceActiveScene("next", 1, nullptr);
    } else {
      // The call marks the wreck; the hooks and the removal itself come within the frame that
      // follows.
      wreck->destroy();
      engine.frame(0.02f);
    }
    EXPECT_EQ(engine.activeScene().findByName("debris", true), nullptr);
    // The next scene is loaded without a setup function and the first case held just the wreck, so
    // a count above zero would be debris that outlived its parent.
    EXPECT_EQ(engine.activeScene().objectCount(), 0u);
    EXPECT_EQ(count("debris.awake"), 0) << "nothing wakes under an object that is going";
    engine.frame(0.02f);
  }
}

// A destroy mark inherited from a parent is lifted when the child moves out before the end of the
// frame, while a mark from the child's own destroy call stays. The camera is already marked by
// then in both cases, so the second destroy call has to be remembered separately.
TEST_F(RemovalTest, AnObjectMovedOutOfADestroyedParentInTheSameFrameStays) {
  struct Case {
    const char* name;
    bool destroyChildToo;
    bool childSurvives;
  };
  for (Case c :
       {Case{"detached", false, true}, Case{"destroyed itself, then detached", true, false}}) {
    SCOPED_TRACE(c.name);
    GameObject* vehicle = nullptr;
    GameObject* camera = nullptr;
    engine.replaceActiveScene("s", 0, [&](Scene& s) {
      vehicle = s.createObject("vehicle");
      camera = s.createObject("camera", &vehicle->transform());
      camera->addComponent<Recorder>("camera");
    });
    journal.clear();
    vehicle->destroy();
    EXPECT_TRUE(camera->destroyed()) << "marked with its parent";
    if (c.destroyChildToo) camera->destroy();
    camera->addComponent<Recorder>("lens");  // it wakes: the object is active until it goes
    EXPECT_EQ(count("lens.enable"), 1);
    camera->transform().setParent(nullptr);
    EXPECT_EQ(camera->destroyed(), !c.childSurvives);
    // In the second case the frame frees the camera, so its fate is read through the Ref and the
    // journal, not the raw pointer.
    Ref<GameObject> ref = camera;
    engine.frame(0.02f);
    EXPECT_EQ(ref.alive(), c.childSurvives);
    EXPECT_EQ(GameObject::find("camera") != nullptr, c.childSurvives);
    EXPECT_EQ(count("camera.destroy"), c.childSurvives ? 0 : 1);
    EXPECT_EQ(count("lens.destroy"), c.childSurvives ? 0 : 1);
    engine.frame(0.02f);
    // Updates run before the removal at the end of the frame. A doomed camera therefore still gets
    // one update in the first frame, and a surviving one gets two over the two frames.
    EXPECT_EQ(count("camera.update"), c.childSurvives ? 2 : 1);
  }
}

// The mark also spreads the other way: joining a marked parent marks the crate at once, and
// lookups by name stop finding it before the frame has run.
TEST_F(RemovalTest, AnObjectMovedUnderADestroyedParentGoesWithIt) {
  GameObject* vehicle = nullptr;
  GameObject* crate = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) {
    vehicle = s.createObject("vehicle");
    crate = s.createObject("crate");
    crate->addComponent<Recorder>("crate");
  });
  vehicle->destroy();
  crate->transform().setParent(&vehicle->transform());
  EXPECT_TRUE(crate->destroyed());
  EXPECT_EQ(GameObject::find("crate"), nullptr);
  Ref<GameObject> ref = crate;
  engine.frame(0.02f);
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(count("crate.destroy"), 1);
}

// Moves itself or others about from its removal hooks; the hierarchy being removed stays put.
class Rearranger : public Component {
 public:
  GameObject* outsider = nullptr;
  // Tries three changes in the middle of the removal: pulling an outside object in, letting a
  // child escape, and switching its own object off and on. The test expects none of them to take
  // effect.
  void onDisable() override {
    if (outsider) outsider->transform().setParent(&transform());
    if (transform().childCount() > 0) transform().child(0)->setParent(nullptr);
    gameObject().setActive(false);
    gameObject().setActive(true);
  }
};

// The hierarchy is fixed once its removal has begun. This differs from the time between destroy
// and the end of the frame, when moving an object out still saves it.
TEST_F(RemovalTest, RemovalHooksCannotRearrangeOrRewakeWhatIsGoing) {
  GameObject* dying = nullptr;
  GameObject* outsider = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) {
    dying = s.createObject("dying");
    dying->addComponent<Recorder>("dying");
    s.createObject("child", &dying->transform())->addComponent<Recorder>("child");
    outsider = s.createObject("outsider");
    outsider->addComponent<Recorder>("outsider");
    dying->addComponent<Rearranger>()->outsider = outsider;
  });
  // Loading has already recorded an enable for the dying object, so without this the zero count
  // below could not hold.
  journal.clear();
  Ref<GameObject> outsiderRef = outsider;
  // Has to exist before the frame, because the refused move is logged while the hooks run.
  LogCapture log;
  dying->destroy();
  engine.frame(0.02f);
  EXPECT_EQ(count("dying.enable"), 0) << "a removed object cannot be switched back on";
  // The child is destroyed although the hook tried to detach it.
  EXPECT_EQ(count("child.destroy"), 1);
  EXPECT_EQ(GameObject::find("child"), nullptr);
  ASSERT_TRUE(outsiderRef.alive()) << "an object outside is not pulled into a removal";
  EXPECT_EQ(outsider->transform().parent(), nullptr);
  EXPECT_EQ(count("outsider.disable"), 0);
  EXPECT_TRUE(log.contains("cannot move outsider: it or its new parent is being removed"));
}

// Puts a fresh copy of itself back when it goes, as a respawning pickup does.
class Respawner : public Component {
 public:
  // Static, because the count has to span the original pickups and their copies, which are
  // separate components. The test resets both counters before it starts.
  static inline int spawned = 0;
  static inline int awoken = 0;
  void awake() override { ++awoken; }
  void onDestroy() override {
    if (++spawned > 50) return;  // a guard for this test only
    // The copy carries a Respawner too, so if its hooks ran during teardown it would spawn another
    // copy, and so on up to the guard.
    instantiate(Template{"pickup", [](Scene& s) {
                           GameObject* o = s.createObject("pickup");
                           o->addComponent<Respawner>();
                           return o;
                         }});
  }
};

TEST_F(RemovalTest, ObjectsCreatedDuringASceneTeardownGetNoHooksAndGoWithTheScene) {
  Respawner::spawned = Respawner::awoken = 0;
  engine.replaceActiveScene("level", 0, [](Scene& s) {
    for (int i = 0; i < 3; ++i) s.createObject("pickup")->addComponent<Respawner>();
  });
  EXPECT_EQ(Respawner::awoken, 3);
  engine.replaceActiveScene("menu", 1, nullptr);
  // Three pickups make one copy each, giving 3. Had the copies received onDestroy as well, the
  // count would have climbed past 3.
  EXPECT_EQ(Respawner::spawned, 3) << "the copies made by teardown never wake, so never respawn";
  EXPECT_EQ(Respawner::awoken, 3);
  EXPECT_EQ(GameObject::find("pickup"), nullptr);
  EXPECT_EQ(engine.activeScene().objectCount(), 0u);
}

}  // namespace
