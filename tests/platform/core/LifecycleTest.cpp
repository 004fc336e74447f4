// The order of lifecycle hooks across activation, removal and scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "tests/platform/core/HookJournal.h"

using namespace platform;

namespace {

using test::journal;
using test::Recorder;

// Has no frame hooks, so it never joins the frame lists.
class Quiet : public Component {
 public:
  // Leaves a mark only when it is started, so the journal shows how many times that happened.
  void start() override { journal.push_back("quiet.start"); }
};

// Gives the tests their own suite name; the cleared journal and the fresh Runtime come from the
// base fixture.
class LifecycleTest : public test::HookJournalTest {};

TEST_F(LifecycleTest, SceneBuildAwakensParentsFirstThenStartsBeforeTheFirstFrame) {
  engine.replaceActiveScene("s", 0, [](Scene& s) {
    GameObject* parent = s.createObject("parent");
    parent->addComponent<Recorder>("p");
    GameObject* child = s.createObject("child", &parent->transform());
    child->addComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty()) << "no hooks while the scene is being built";
  });
  // Each object is awakened and enabled before the next one is touched, so the parent's onEnable
  // comes ahead of the child's awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.awake", "p.enable", "c.awake", "c.enable"}));
  journal.clear();
  engine.frame(0.02f);
  // The hooks run in passes over all components: every start, then every update, then every
  // lateUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.start", "c.start", "p.update", "c.update",
                                               "p.late", "c.late"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilActivated) {
  GameObject* object = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) {
    object = s.createObject("o");
    // Switched off before the component is added, so nothing can run when the build ends.
    object->setActive(false);
    object->addComponent<Recorder>("r");
  });
  engine.frame(0.02f);
  EXPECT_TRUE(journal.empty());

  object->setActive(true);
  // Activation runs these two hooks inside setActive() itself, without waiting for a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
  journal.clear();
  engine.frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "r.update", "r.late"}));

  journal.clear();
  // Both changes fall between frames, and each still runs its hook at once; they do not cancel
  // out.
  object->setActive(false);
  object->setActive(true);
  engine.frame(0.02f);
  // Re-enabling runs the enable hook again but never awake or start.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.enable", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  Recorder* recorder = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) {
    recorder = s.createObject("o")->addComponent<Recorder>("r");
    // Still inside the builder, so the component is already disabled when awake runs. awake
    // depends on the object being active, not on this switch.
    recorder->setEnabled(false);
  });
  engine.frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.awake"}));
  journal.clear();
  recorder->setEnabled(true);
  engine.frame(0.02f);
  // start was held back while the component was disabled and comes on the first frame after it is
  // enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrameAndRunsDisableThenDestroy) {
  GameObject* object = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) {
    object = s.createObject("o");
    object->addComponent<Recorder>("r");
    s.createObject("child", &object->transform())->addComponent<Recorder>("c");
  });
  engine.frame(0.02f);
  journal.clear();

  Ref<GameObject> ref = object;
  // Only requests the removal. The object still gets the whole next frame, and its child is
  // removed with it.
  object->destroy();
  EXPECT_TRUE(ref.alive()) << "a reference taken this frame stays valid until the frame ends";
  engine.frame(0.02f);
  // Disable runs for the whole hierarchy before the first destroy, parent ahead of child in both
  // passes.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.update", "c.update", "r.late", "c.late", "r.disable",
                                      "c.disable", "r.destroy", "c.destroy"}));
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(GameObject::find("child"), nullptr);
}

TEST_F(LifecycleTest, RemovalAfterADelayUsesGameTime) {
  GameObject* object = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) { object = s.createObject("o"); });
  Ref<GameObject> ref = object;
  object->destroy(1.0f);
  // 49 frames of 0.02 s make 0.98 s, just short of the delay.
  for (int i = 0; i < 49; ++i) engine.frame(0.02f);
  EXPECT_TRUE(ref.alive());
  Time::timeScale = 0;
  // These 100 frames would add 2 s at normal speed, but at scale 0 the clock stays at 0.98 s.
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);
  EXPECT_TRUE(ref.alive()) << "frozen time holds the removal";
  Time::timeScale = 1;
  // The first frame brings the clock to about 1.00 s and the second to 1.02 s, so rounding in the
  // sum cannot decide the result.
  engine.frame(0.02f);
  engine.frame(0.02f);
  EXPECT_FALSE(ref.alive());
}

TEST_F(LifecycleTest, SceneLoadRemovesTheOldSceneButKeepsPersistentObjects) {
  runtime.scenes().add("first", [](Scene& s) {
    s.createObject("old")->addComponent<Recorder>("old");
    GameObject* kept = s.createObject("kept");
    kept->addComponent<Recorder>("kept");
    GameObject::dontDestroyOnLoad(*kept);
  });
  runtime.scenes().add("second",
                       [](Scene& s) { s.createObject("new")->addComponent<Recorder>("new"); });
  runtime.scenes().load("first");
  engine.frame(0.02f);
  // Drops the hooks of the first scene, so an awake, enable or start of "kept" after this point
  // would show up as a second one.
  journal.clear();

  SceneManager::LoadScene("second");
  // Indices follow the order of add(): "first" is 0 and "second" is 1.
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0) << "applied at the start of the next frame";
  engine.frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
  // The old scene is fully removed before the new one awakens. "kept" gets no disable or enable
  // from the load, only its usual frame hooks, ahead of the new object's.
  EXPECT_EQ(journal, (std::vector<std::string>{"old.disable", "old.destroy", "new.awake",
                                               "new.enable", "new.start", "kept.update",
                                               "new.update", "kept.late", "new.late"}));
  EXPECT_NE(GameObject::find("kept"), nullptr);
  EXPECT_EQ(GameObject::find("old"), nullptr);
}

TEST_F(LifecycleTest, TemplateCopyAwakensOnceTheWholeHierarchyExists) {
  // A null builder gives an empty scene for the copy to go into.
  engine.replaceActiveScene("s", 0, nullptr);
  Template robot{"robot", [](Scene& s) {
                   GameObject* root = s.createObject("robot");
                   root->addComponent<Recorder>("root");
                   s.createObject("arm", &root->transform())->addComponent<Recorder>("arm");
                   EXPECT_TRUE(journal.empty());
                   return root;
                 }};
  GameObject* copy = instantiate(robot, Vector3(1, 2, 3), math::identity());
  EXPECT_EQ(journal,
            (std::vector<std::string>{"root.awake", "root.enable", "arm.awake", "arm.enable"}));
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
  // The arm was given no offset of its own, so it ends up at the root's position.
  EXPECT_EQ(copy->transform().find("arm")->position(), Vector3(1, 2, 3));
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksStillStart) {
  engine.replaceActiveScene("s", 0, [](Scene& s) { s.createObject("o")->addComponent<Quiet>(); });
  // The second frame shows that start does not run again.
  engine.frame(0.02f);
  engine.frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"quiet.start"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
  struct Spawner : Component {
    void update() override {
      // `done` limits this to one Recorder; without it the second frame would add another and its
      // awake and enable would appear in the journal.
      if (!done) gameObject().addComponent<Recorder>("late");
      done = true;
    }
    bool done = false;
  };
  engine.replaceActiveScene("s", 0, [](Scene& s) { s.createObject("o")->addComponent<Spawner>(); });
  engine.frame(0.02f);
  // awake and onEnable run inside addComponent(), even in the middle of an update, but the new
  // component gets no lateUpdate in that frame either.
  EXPECT_EQ(journal, (std::vector<std::string>{"late.awake", "late.enable"}));
  journal.clear();
  engine.frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "late.update", "late.late"}));
}

}  // namespace
