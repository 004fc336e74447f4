// The animator's state machine and poses, driven through engine frames as the game drives it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"

using namespace platform;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

namespace {

// A droid's power machine: "active" powers up over 0.5 s and down over 0.25 s.
std::shared_ptr<AnimatorController> powerController() {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("active", Type::Bool);
  const int off = c->addState("Inactive");
  const int on = c->addState("Active");
  c->addTransition(off, on).when("active", Mode::If).duration(0.5f);
  c->addTransition(on, off).when("active", Mode::IfNot).duration(0.25f);
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  Animator* make(std::shared_ptr<AnimatorController> controller) {
    Animator* made = nullptr;
    engine.replaceActiveScene("t", 0, [&](Scene& s) {
      scene = &s;
      object = s.createObject("droid");
      arm = s.createObject("arm", &object->transform());
      made = object->addComponent<Animator>(std::move(controller));
    });
    return made;
  }
  void frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }

  Runtime runtime;

  Engine& engine = runtime.engine();
  Scene* scene = nullptr;
  GameObject* object = nullptr;
  GameObject* arm = nullptr;
};

TEST_F(AnimatorTest, PowerUpKeepsTheLeftStateCurrentUntilTheCrossFadeEnds) {
  Animator* a = make(powerController());
  frames(1);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Inactive"));
  a->setBool("active", true);

  struct Step {
    int frames;
    const char* state;
    bool fading;
  };
  // Frame 1 starts the 0.5 s fade; frames 2 to 5 advance it by 0.125 s each.
  const Step steps[] = {{1, "Base Layer.Inactive", true},
                        {3, "Base Layer.Inactive", true},
                        {1, "Base Layer.Active", false},
                        {10, "Base Layer.Active", false}};
  int total = 0;
  for (const Step& step : steps) {
    frames(step.frames);
    total += step.frames;
    EXPECT_EQ(a->currentStateName(0), step.state) << "after " << total << " frames";
    EXPECT_EQ(a->isInTransition(0), step.fading) << "after " << total << " frames";
  }

  a->setBool("active", false);
  frames(2);  // start + 0.125 of 0.25 s
  EXPECT_TRUE(a->isInState(0, "Base Layer.Active"));
  frames(1);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Inactive"));
}

TEST_F(AnimatorTest, FrozenTimeHoldsAFadeWhereItIs) {
  Animator* a = make(powerController());
  a->setBool("active", true);
  frames(2);
  for (int i = 0; i < 20; ++i) engine.frame(0);
  EXPECT_TRUE(a->isInTransition(0));
  EXPECT_TRUE(a->isInState(0, "Base Layer.Inactive"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceStateAndItsConditions) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("done", Type::Bool);
  const int idle = c->addState("Idle");
  const int fire = c->addState("Fire");  // one second long without a motion
  const int recoil = c->addState("Recoil");
  c->addTransition(fire, idle).exitTime(0.75f);
  c->addTransition(recoil, idle).exitTime(0.5f).when("done", Mode::If);
  Animator* a = make(c);

  a->play("Fire");
  frames(2, 0.25f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Fire"));
  frames(1, 0.25f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Idle"));

  a->play("Recoil");
  frames(4, 0.25f);  // past the exit time, but "done" is false
  EXPECT_TRUE(a->isInState(0, "Base Layer.Recoil"));
  a->setBool("done", true);
  frames(1, 0.25f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Idle"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesItOnce) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("go", Type::Trigger);
  const int idle = c->addState("Idle");
  const int walk = c->addState("Walk");
  c->addTransition(idle, walk).when("go", Mode::If);
  c->addTransition(walk, idle).exitTime(1.0f);
  Animator* a = make(c);

  a->play("Walk");
  a->setTrigger("go");  // nothing in Walk reads it
  frames(3, 0.25f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Walk"));
  EXPECT_TRUE(a->getBool("go"));

  frames(1, 0.25f);  // Walk ends: back to Idle; the trigger is still waiting
  EXPECT_TRUE(a->isInState(0, "Base Layer.Idle"));
  frames(1, 0.25f);  // Idle takes it
  EXPECT_TRUE(a->isInState(0, "Base Layer.Walk"));
  EXPECT_FALSE(a->getBool("go"));

  frames(4, 0.25f);  // one walk, then Idle again without a second trigger
  frames(4, 0.25f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Idle"));

  a->setTrigger("go");
  a->resetTrigger("go");
  frames(2, 0.25f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndMayRefuseSelf) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("damage", Type::Trigger);
  c->addParameter("land", Type::Trigger);
  const int idle = c->addState("Idle");
  c->addState("Walk");
  const int hurt = c->addState("Hurt");
  const int landed = c->addState("Land");
  c->addAnyStateTransition(hurt).when("damage", Mode::If).canTransitionToSelf(false);
  c->addAnyStateTransition(landed).when("land", Mode::If);
  c->addTransition(hurt, idle).exitTime(1.0f);
  Animator* a = make(c);

  for (const char* from : {"Idle", "Walk", "Land"}) {
    a->play(from);
    a->setTrigger("damage");
    frames(1);
    EXPECT_TRUE(a->isInState(0, "Base Layer.Hurt")) << "from " << from;
  }

  // In Hurt a second blow neither restarts it nor is consumed.
  a->play("Hurt", 0, 0.5f);
  a->setTrigger("damage");
  frames(1);
  EXPECT_GT(a->normalizedTime(0), 0.5f);
  EXPECT_TRUE(a->getBool("damage"));

  // A self transition that is allowed restarts the state.
  a->resetTrigger("damage");
  a->play("Land", 0, 0.5f);
  a->setTrigger("land");
  frames(1);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Land"));
  EXPECT_LT(a->normalizedTime(0), 0.5f);
}

TEST_F(AnimatorTest, NumberConditions) {
  struct Case {
    const char* parameter;  // "vertical" is a float, "count" an int
    Mode mode;
    float threshold;
    float value;
    bool fires;
  };
  const Case cases[] = {
      {"vertical", Mode::Greater, 0.1f, 0.2f, true}, {"vertical", Mode::Greater, 0.1f, 0.1f, false},
      {"vertical", Mode::Less, -0.5f, -1.0f, true},  {"vertical", Mode::Less, -0.5f, -0.5f, false},
      {"count", Mode::Equals, 2, 2, true},           {"count", Mode::Equals, 2, 3, false},
      {"count", Mode::NotEqual, 2, 3, true},         {"count", Mode::NotEqual, 2, 2, false},
      {"count", Mode::Greater, 1, 2, true},          {"count", Mode::Less, 1, 1, false},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("vertical", Type::Float);
    c->addParameter("count", Type::Int);
    const int idle = c->addState("Idle");
    const int move = c->addState("Move");
    c->addTransition(idle, move).when(k.parameter, k.mode, k.threshold);
    Animator* a = make(c);
    if (std::string(k.parameter) == "count")
      a->setInteger("count", static_cast<int>(k.value));
    else
      a->setFloat("vertical", k.value);
    frames(1);
    EXPECT_EQ(a->isInState(0, "Base Layer.Move"), k.fires)
        << k.parameter << " mode " << static_cast<int>(k.mode) << " value " << k.value;
  }
}

TEST_F(AnimatorTest, PlayByNameOnTheFirstLayerThatHasIt) {
  auto c = std::make_shared<AnimatorController>();
  c->addState("idle");
  c->addState("run");
  const int upper = c->addLayer("Upper");
  c->addState("aim", nullptr, upper);
  c->addState("run", nullptr, upper);
  Animator* a = make(c);
  LogCapture log;

  a->play("run");
  EXPECT_TRUE(a->isInState(0, "Base Layer.run"));
  EXPECT_TRUE(a->isInState(1, "Upper.aim"));
  a->play("Upper.run");
  EXPECT_TRUE(a->isInState(1, "Upper.run"));
  a->play("idle");
  a->play("run", 1);
  EXPECT_TRUE(a->isInState(0, "Base Layer.idle"));

  a->play("jump");  // unknown: reported, nothing changes
  EXPECT_TRUE(a->isInState(0, "Base Layer.idle"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(a->layerIndex("Upper"), 1);
}

TEST_F(AnimatorTest, MissingParametersAreReportedOnceAndIgnored) {
  Animator* a = make(powerController());
  LogCapture log;
  for (int i = 0; i < 3; ++i) a->setBool("flymode", true);
  EXPECT_FALSE(a->getBool("flymode"));
  EXPECT_EQ(log.count("warning: animator droid has no parameter \"flymode\""), 1);
}

TEST_F(AnimatorTest, ReEnablingStartsAgainFromTheDefaults) {
  Animator* a = make(powerController());
  a->setBool("active", true);
  frames(10);
  ASSERT_TRUE(a->isInState(0, "Base Layer.Active"));

  object->setActive(false);  // dormancy
  object->setActive(true);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Inactive"));
  EXPECT_FALSE(a->getBool("active"));

  a->keepStateOnDisable = true;
  a->setBool("active", true);
  frames(10);
  a->setEnabled(false);
  frames(3);  // a disabled animator does not tick
  a->setBool("active", false);
  a->setEnabled(true);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Active"));
}

TEST_F(AnimatorTest, MotionsPoseNamedPartsAndCrossFade) {
  auto raise = std::make_shared<Motion>("raise", 1.0f, false);
  raise->addKeys("arm", kPosePosition, {MotionKey::at(0, {1, 0, 0}), MotionKey::at(1, {1, 2, 0})});
  auto spin = std::make_shared<Motion>("spin", 2.0f, true);
  spin->addFunction("arm", kPoseRotation, [](float t) {
    PartPose pose;
    pose.rotation = math::euler(0, 360 * t, 0);
    return pose;
  });
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("go", Type::Trigger);
  const int rest = c->addState("Rest");
  const int up = c->addState("Raise", raise);
  c->addState("Spin", spin);
  c->addTransition(up, rest).when("go", Mode::If).duration(0.5f);
  Animator* a = make(c);
  arm->transform().setLocalPosition({1, 0, 0});  // its rest pose

  frames(1);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(1, 0, 0));

  a->play("Raise");
  frames(2, 0.25f);
  EXPECT_NEAR(arm->transform().localPosition().y, 1.0f, 1e-5f);  // keys replace the rest pose

  frames(2, 0.25f);  // clamped at the end of a motion that does not loop
  EXPECT_NEAR(arm->transform().localPosition().y, 2.0f, 1e-5f);
  a->setTrigger("go");
  frames(2, 0.125f);  // starts, then a quarter of the way back to rest
  const Vector3 p = arm->transform().localPosition();
  EXPECT_NEAR(p.y, 2.0f * 0.75f, 1e-4f);
  EXPECT_EQ(arm->transform().localRotation(), math::identity());  // a channel left alone
  frames(4, 0.125f);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(1, 0, 0));

  a->play("Spin");
  frames(2, 0.25f);  // a quarter of the 2 s loop
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 90.0f, 1e-3f);
  frames(8, 0.25f);  // 2.5 s: wraps to a quarter again
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

// An animator skips transitions whose parameters did not change and poses that hold still;
// these are the changes that must still reach it.
TEST_F(AnimatorTest, SkippedWorkIsRedoneWhenWhatItDependsOnChanges) {
  auto raise = std::make_shared<Motion>("raise", 1.0f, false);
  raise->addKeys("arm", kPosePosition, {MotionKey::at(0, {0, 0, 0}), MotionKey::at(1, {0, 2, 0})});
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("hit", Type::Trigger);
  const int rest = c->addState("Rest");
  const int up = c->addState("Raise", raise);
  c->addState("Still");
  const int upper = c->addLayer("Upper");
  const int calm = c->addState("Calm", nullptr, upper);
  const int flinch = c->addState("Flinch", nullptr, upper);
  c->addTransition(calm, flinch, upper).when("hit", Mode::If);  // consumes the trigger
  Animator* a = make(c);

  // A trigger consumed by a later layer frees a transition of an earlier one waiting for it to
  // be clear, on the next frame.
  c->addTransition(rest, up).when("hit", Mode::IfNot);  // an edit after the animator started
  a->setTrigger("hit");
  frames(1);
  EXPECT_TRUE(a->isInState(1, "Upper.Flinch"));
  EXPECT_TRUE(a->isInState(0, "Base Layer.Rest"));
  frames(1);
  EXPECT_TRUE(a->isInState(0, "Base Layer.Raise"));

  // A pose held still (a motion at its end, a state without one) is not rewritten every
  // frame, yet a jump to another still pose, or back into the motion, shows.
  frames(10, 0.25f);
  EXPECT_NEAR(arm->transform().localPosition().y, 2.0f, 1e-5f);
  a->play("Still");
  frames(1);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(0, 0, 0));
  a->play("Raise", 0, 0.25f);
  frames(1, 0);
  EXPECT_NEAR(arm->transform().localPosition().y, 0.5f, 1e-5f);

  // A motion on a part added to the controller later poses that part too.
  auto wave = std::make_shared<Motion>("wave", 1.0f, true);
  wave->addKeys("hand", kPosePosition, {MotionKey::at(0, {0, 3, 0})});
  GameObject* hand = scene->createObject("hand", &object->transform());
  c->addState("Wave", wave);
  a->play("Wave");
  frames(1);
  EXPECT_EQ(hand->transform().localPosition(), Vector3(0, 3, 0));
}

// A speed parameter fed a NaN (a division by zero upstream) makes the state's time NaN: the
// keyed part holds its first key instead of reading past the key table.
TEST_F(AnimatorTest, ANanTimeHoldsTheFirstKey) {
  auto sway = std::make_shared<Motion>("sway", 1.0f, true);
  sway->addKeys(
      "arm", kPosePosition,
      {MotionKey::at(0, {1, 0, 0}), MotionKey::at(0.5f, {2, 0, 0}), MotionKey::at(1, {3, 0, 0})});
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("rate", Type::Float, 1.0f);
  const int s = c->addState("Sway", sway);
  c->setStateSpeed(s, 1.0f, "rate");
  Animator* a = make(c);
  frames(1, 0.25f);
  EXPECT_NEAR(arm->transform().localPosition().x, 1.5f, 1e-5f);
  a->setFloat("rate", std::numeric_limits<float>::quiet_NaN());
  frames(2, 0.25f);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(1, 0, 0));
}

TEST_F(AnimatorTest, SpeedParameterRunsAStateBackwards) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("runspeed", Type::Float, 1.0f);
  const int run = c->addState("run");
  c->setStateSpeed(run, 1.0f, "runspeed");
  Animator* a = make(c);
  a->play("run", 0, 0.5f);
  frames(1, 0.25f);
  EXPECT_NEAR(a->normalizedTime(0), 0.75f, 1e-5f);
  a->setFloat("runspeed", -1);
  frames(2, 0.25f);
  EXPECT_NEAR(a->normalizedTime(0), 0.25f, 1e-5f);
  a->setFloat("runspeed", 0);
  a->speed = 2;
  frames(2, 0.25f);
  EXPECT_NEAR(a->normalizedTime(0), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, AskingForTheCurrentStateEveryFrameKeepsItRunning) {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("moving", Type::Bool);
  const int idle = c->addState("idle");
  const int run = c->addState("run");
  c->addTransition(idle, run).when("moving", Mode::If).duration(0.5f);
  Animator* a = make(c);

  // Movement asks for "run" every frame: it plays on instead of holding its first key.
  a->playUnlessCurrent("run");
  EXPECT_TRUE(a->isInState(0, "Base Layer.run"));
  for (int i = 0; i < 3; ++i) {
    frames(1, 0.125f);
    a->playUnlessCurrent("run");
  }
  EXPECT_NEAR(a->normalizedTime(0), 0.375f, 1e-5f);
  EXPECT_FALSE(a->isInTransition(0));

  a->playUnlessCurrent("idle");  // another state still switches, from its start
  EXPECT_TRUE(a->isInState(0, "Base Layer.idle"));
  EXPECT_NEAR(a->normalizedTime(0), 0.0f, 1e-5f);

  // A fade into the asked state goes on; one out of it is taken back, keeping its time.
  a->setBool("moving", true);
  frames(2, 0.125f);
  a->playUnlessCurrent("run");
  EXPECT_TRUE(a->isInTransition(0));
  frames(3, 0.125f);
  EXPECT_TRUE(a->isInState(0, "Base Layer.run"));
  a->play("idle", 0, 0.5f);
  frames(1, 0.125f);
  ASSERT_TRUE(a->isInTransition(0));
  a->setBool("moving", false);
  a->playUnlessCurrent("idle");
  EXPECT_FALSE(a->isInTransition(0));
  EXPECT_NEAR(a->normalizedTime(0), 0.625f, 1e-5f);
}

}  // namespace
