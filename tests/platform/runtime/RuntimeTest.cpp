// The runtime starts the engine with every service: each one runs in the frames of a scene built
// through it, and navigation agents stand on the physics world's scenery.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace platform::test {
namespace {

// Builds what one service acts on and returns whether it has acted, asked after the frames.
using Probe = std::function<std::function<bool()>(RuntimeFixture&, Scene&)>;

struct ServiceCase {
  const char* service;
  Probe probe;
};

TEST(Runtime, EveryServiceRunsInTheFramesOfAFreshRuntime) {
  const ServiceCase cases[] = {
      {"user interface: a tap on a button presses it",
       [](RuntimeFixture& world, Scene& s) -> std::function<bool()> {
         GameObject* canvas = s.createObject("Canvas");
         canvas->addComponent<Canvas>();
         RectTransform::ensure(*canvas).stretch();
         GameObject* b = s.createObject("Button", &canvas->transform());
         RectTransform::ensure(*b).anchorAt({0, 0}, {100, 100}, {200, 100});
         b->addComponent<Image>();
         auto clicks = std::make_shared<int>(0);
         b->addComponent<Button>()->onClick.add([clicks] { ++*clicks; });
         world.runtime.input().pointerDown({200, 150});
         world.runtime.input().pointerUp({200, 150});
         return [clicks] { return *clicks == 1; };
       }},
      {"animation: a parameter leads to the next state",
       [](RuntimeFixture&, Scene& s) -> std::function<bool()> {
         auto controller = std::make_shared<AnimatorController>();
         controller->addParameter("active", AnimatorController::ParameterType::Bool);
         const int off = controller->addState("Inactive");
         const int on = controller->addState("Active");
         controller->addTransition(off, on)
             .when("active", AnimatorController::ConditionMode::If)
             .duration(0.1f);
         Animator* animator = s.createObject("droid")->addComponent<Animator>(controller);
         animator->setBool("active", true);
         return [animator] { return animator->isInState(0, "Base Layer.Active"); };
       }},
      {"audio: a short clip plays to its end",
       [](RuntimeFixture&, Scene& s) -> std::function<bool()> {
         auto* source = s.createObject("speaker")->addComponent<AudioSource>();
         source->setClip(AudioClip::create("blip", std::vector<float>(100, 0.1f), 1, 1000));
         source->play();
         return [source] { return !source->isPlaying(); };
       }},
      {"navigation: an agent walks to its destination",
       [](RuntimeFixture&, Scene& s) -> std::function<bool()> {
         auto* agent = s.createObject("walker")->addComponent<NavMeshAgent>();
         agent->setDestination({2, 0, 0});
         return [agent] { return agent->transform().position().x > 1; };
       }},
      {"physics: a body falls",
       [](RuntimeFixture&, Scene& s) -> std::function<bool()> {
         GameObject* box = RuntimeFixture::body(s, "box", {0, 5, 0});
         return [box] { return box->transform().position().y < 4; };
       }},
  };
  for (const ServiceCase& c : cases) {
    SCOPED_TRACE(c.service);
    RuntimeFixture world;  // a fresh runtime each time: services join every engine anew
    // Made in the running scene, so that every object is awake at once.
    std::function<bool()> acted = c.probe(world, world.build(nullptr));
    world.frames(50);  // one second
    EXPECT_TRUE(acted());
  }
}

TEST(Runtime, ItsSceneListInputAndPhysicsAreTheGamesWhileItLives) {
  {
    RuntimeFixture world;
    EXPECT_EQ(SceneManager::installed(), &world.runtime.scenes());
    EXPECT_EQ(PhysicsWorld::current(), &world.runtime.physics());
    world.runtime.scenes().add("first", [](Scene& s) { s.createObject("a"); });
    SceneManager::LoadScene("first");
    world.runtime.input().screenSize(640, 480);
    world.frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "first");
    EXPECT_EQ(Input::state().screenWidth, 640);
  }
  EXPECT_EQ(SceneManager::installed(), nullptr);
  EXPECT_EQ(PhysicsWorld::current(), nullptr);
  EXPECT_EQ(Input::state().screenWidth, InputState{}.screenWidth);
  EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}));
}

struct GroundCase {
  const char* name;
  float x;  // where the agent is put, along the row of scenery
  float expectedY;
  bool agentHasVolume = false;  // a box of its own around it, as a droid has
};

// A 1 m kerb at x in -1..1, a box 10 m up at x in 4..6 (a roof, out of reach from below) and a
// body (a parked car) at x in 9..11: only scenery within reach counts as ground, and an agent's
// own volume never lifts it.
TEST(Runtime, NavigationAgentsStandOnTheSceneryBelowThem) {
  const GroundCase cases[] = {
      {"on the kerb", 0, 1},
      {"nothing below: the flat ground at 0", 20, 0},
      {"under a roof far overhead", 5, 0},
      {"under a body, which is no ground", 10, 0},
      {"with a volume of its own, in the open", 20, 0, true},
      {"with a volume of its own, on the kerb", 0, 1, true},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeFixture world;
    NavMeshAgent* agent = nullptr;
    world.build([&](Scene& s) {
      RuntimeFixture::staticBox(s, "kerb", {0, 0.5f, 0}, {2, 1, 2});
      RuntimeFixture::staticBox(s, "roof", {5, 10, 0}, {2, 1, 2});
      RuntimeFixture::body(s, "car", {10, 0.5f, 0}, {2, 1, 2})
          ->getComponent<Rigidbody>()
          ->setUseGravity(false);
      GameObject* walker = RuntimeFixture::object(s, "walker", {c.x, 0, 0});
      if (c.agentHasVolume) walker->addComponent<BoxCollider>(Vector3(1));
      agent = walker->addComponent<NavMeshAgent>();
    });
    world.frames(1);
    agent->warp({c.x, 0, 0});
    world.frames(10);
    EXPECT_NEAR(agent->transform().position().y, c.expectedY, 1e-3f);
  }
}

}  // namespace
}  // namespace platform::test
