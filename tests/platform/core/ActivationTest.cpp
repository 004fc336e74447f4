// Activation across the hierarchy while hooks change it, objects kept across loads, and the
// engine's systems list changing during a phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/platform/core/HookJournal.h"

using namespace platform;

namespace {

using test::journal;
using test::Recorder;

// Leaves its parent from the hook it is given, as a "detach on enable/disable" helper does.
class Leaver : public Component {
 public:
  explicit Leaver(bool onEnableHook) : onEnableHook_(onEnableHook) {}
  void onEnable() override {
    if (onEnableHook_) transform().setParent(nullptr);
  }
  void onDisable() override {
    if (!onEnableHook_) transform().setParent(nullptr);
  }

 private:
  bool onEnableHook_;
};

class ActivationTest : public test::HookJournalTest {};

TEST_F(ActivationTest, AChildLeavingDuringItsParentsActivationDoesNotHideItsSibling) {
  struct Case {
    bool activate;  // true: the parent is switched on and the leaver goes in onEnable
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.activate ? "activation" : "deactivation");
    GameObject* parent = nullptr;
    GameObject* sibling = nullptr;
    engine.replaceActiveScene("s", 0, [&](Scene& s) {
      parent = s.createObject("parent");
      s.createObject("leaver", &parent->transform())->addComponent<Leaver>(c.activate);
      sibling = s.createObject("sibling", &parent->transform());
      sibling->addComponent<Recorder>("sibling");
      parent->setActive(!c.activate);
    });
    journal.clear();
    parent->setActive(c.activate);
    EXPECT_EQ(sibling->activeInHierarchy(), c.activate);
    EXPECT_EQ(count(c.activate ? "sibling.enable" : "sibling.disable"), 1);
    engine.frame(0.02f);
    EXPECT_EQ(count("sibling.update"), c.activate ? 1 : 0);
  }
}

TEST_F(ActivationTest, AnObjectBuiltUnderAKeptObjectWakesWithItsScene) {
  GameObject* keeper = nullptr;
  engine.replaceActiveScene("first", 0, [&](Scene& s) {
    keeper = s.createObject("keeper");
    GameObject::dontDestroyOnLoad(*keeper);
  });
  engine.replaceActiveScene("second", 1, [&](Scene& s) {
    s.createObject("hud", &keeper->transform())->addComponent<Recorder>("hud");
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"hud.awake", "hud.enable"}));
  GameObject* hud = GameObject::find("hud");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(&hud->scene(), &engine.persistentScene()) << "a child lives in its parent's scene";
  engine.frame(0.02f);
  EXPECT_EQ(count("hud.update"), 1);
}

// Asks to be kept from its own awake, as a music player or a service object does.
class KeepsItself : public Component {
 public:
  void awake() override {
    ++awakes;
    GameObject::dontDestroyOnLoad(gameObject());
  }
  int awakes = 0;
};

TEST_F(ActivationTest, KeptObjectsSurviveLoadsAndStayFindableByNameAndTag) {
  KeepsItself* kept = nullptr;
  engine.replaceActiveScene("first", 0, [&](Scene& s) {
    GameObject* music = s.createObject("music");
    music->setTag("Audio");
    kept = music->addComponent<KeepsItself>();
    s.createObject("track", &music->transform());
  });
  EXPECT_EQ(GameObject::findWithTag("Audio"), &kept->gameObject());
  engine.replaceActiveScene("second", 1, [](Scene& s) { s.createObject("level"); });
  engine.replaceActiveScene("third", 2, nullptr);
  ASSERT_EQ(GameObject::find("music"), &kept->gameObject());
  EXPECT_NE(GameObject::find("track"), nullptr) << "descendants go with their root";
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Audio").size(), 1u);
  EXPECT_EQ(kept->awakes, 1);
  EXPECT_EQ(engine.activeScene().findByName("music", true), nullptr);
  EXPECT_EQ(engine.activeScene().roots().size(), 0u);
}

TEST_F(ActivationTest, CountingAndFindingByTagSeeOnlyActiveObjectsOfBothScenes) {
  GameObject* hidden = nullptr;
  GameObject* doomed = nullptr;
  engine.replaceActiveScene("first", 0, [&](Scene& s) {
    GameObject* kept = s.createObject("kept");
    kept->setTag("Enemy");
    kept->addComponent<KeepsItself>();
  });
  engine.replaceActiveScene("second", 1, [&](Scene& s) {
    for (const char* name : {"a", "b"}) s.createObject(name)->setTag("Enemy");
    hidden = s.createObject("hidden");
    doomed = s.createObject("doomed");
    hidden->setTag("Enemy");
    doomed->setTag("Enemy");
    GameObject* parent = s.createObject("parent");
    s.createObject("child", &parent->transform())->setTag("Enemy");
    parent->setActive(false);  // its child is inactive in the hierarchy
    s.createObject("friend")->setTag("Player");
  });
  hidden->setActive(false);
  doomed->destroy();  // marked: no longer found, though still there until the frame ends

  EXPECT_EQ(GameObject::countWithTag("Enemy"), 3u);  // a, b and the kept one
  EXPECT_EQ(GameObject::countWithTag("Nobody"), 0u);
  std::vector<GameObject*> found(5, nullptr);  // what was in it goes
  GameObject::findGameObjectsWithTag("Enemy", found);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(found, GameObject::findGameObjectsWithTag("Enemy"));
}

TEST_F(ActivationTest, KeepingANonRootObjectIsRefusedWithALine) {
  GameObject* world = nullptr;
  GameObject* player = nullptr;
  engine.replaceActiveScene("first", 0, [&](Scene& s) {
    world = s.createObject("World");
    player = s.createObject("Player", &world->transform());
  });
  LogCapture log;
  GameObject::dontDestroyOnLoad(*player);
  EXPECT_TRUE(log.contains("only a root object can be kept across loads: World/Player"));
  engine.replaceActiveScene("second", 1, nullptr);
  EXPECT_EQ(GameObject::find("World"), nullptr) << "the whole world must not follow one child";
  EXPECT_EQ(GameObject::find("Player"), nullptr);
}

TEST_F(ActivationTest, ADestroyedComponentSwitchedOffGetsNoMoreFrameSteps) {
  for (bool byObject : {true, false}) {
    SCOPED_TRACE(byObject ? "object deactivated" : "component disabled");
    Recorder* recorder = nullptr;
    engine.replaceActiveScene(
        "s", 0, [&](Scene& s) { recorder = s.createObject("o")->addComponent<Recorder>("r"); });
    engine.frame(0.02f);
    journal.clear();
    recorder->destroy();
    if (byObject)
      recorder->gameObject().setActive(false);
    else
      recorder->setEnabled(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable"}));
    engine.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.destroy"}));
  }
}

// Switches another component off while its object is off for a moment, as a pause menu that
// hides and shows its panel might.
class Flicker : public Component {
 public:
  Component* other = nullptr;
  void onDisable() override {
    other->setEnabled(false);
    gameObject().setActive(true);
  }
};

TEST_F(ActivationTest, AComponentSwitchedOffWhileItsObjectFlickersStaysOff) {
  GameObject* panel = nullptr;
  Recorder* label = nullptr;
  engine.replaceActiveScene("s", 0, [&](Scene& s) {
    panel = s.createObject("panel");
    auto* flicker = panel->addComponent<Flicker>();
    label = panel->addComponent<Recorder>("label");
    flicker->other = label;
  });
  engine.frame(0.02f);
  journal.clear();
  panel->setActive(false);  // Flicker's onDisable turns the label off and the panel back on
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(journal, (std::vector<std::string>{"label.disable"}));
  engine.frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"label.disable"})) << "no frame step while off";
}

// A system that records its steps and may change the systems list from inside one.
class ListedSystem : public EngineSystem {
 public:
  ListedSystem(std::string label, std::vector<std::string>& out)
      : label_(std::move(label)), out_(out) {}
  void fixedStep(float) override {
    out_.push_back(label_ + ".fixed");
    if (onFixed) {
      auto once = std::move(onFixed);
      onFixed = nullptr;
      once();
    }
  }
  std::function<void()> onFixed;

 private:
  std::string label_;
  std::vector<std::string>& out_;
};

TEST_F(ActivationTest, SystemsAddedOrRemovedDuringAPhaseNeitherRunTwiceNorSkipOthers) {
  std::vector<std::string> steps;
  ListedSystem physics("physics", steps), audio("audio", steps), ui("ui", steps);
  engine.replaceActiveScene("s", 0, nullptr);
  engine.addSystem(&physics, 10);
  engine.addSystem(&ui, 20);
  // A contact callback makes the first sound, and the sound system joins ahead of physics.
  physics.onFixed = [&] { engine.addSystem(&audio, 0); };
  engine.frame(0.02f);
  EXPECT_EQ(steps, (std::vector<std::string>{"physics.fixed", "ui.fixed"}));

  steps.clear();
  audio.onFixed = [&] { engine.removeSystem(&audio); };
  engine.frame(0.02f);
  EXPECT_EQ(steps, (std::vector<std::string>{"audio.fixed", "physics.fixed", "ui.fixed"}));
  engine.removeSystem(&physics);
  engine.removeSystem(&ui);
}

}  // namespace
