// The attack behaviours of hovering, wheeled and walking droids: where they steer, when they hold
// or back away, when they fire and when they give up the chase.
#include <gtest/gtest.h>

#include <cmath>

#include "droids/IHealth.h"
#include "droids/behaviours/HoverAttackMoveController.h"
#include "droids/behaviours/ReturnMoveController.h"
#include "droids/behaviours/WalkerAttackMoveController.h"
#include "droids/behaviours/WheelerAttackMoveController.h"
#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/droids/core/DroidRig.h"

namespace {

using droid_test::Droid;
using droid_test::DroidOptions;
using droid_test::DroidWorld;
using platform::Vector3;
namespace math = platform::math;

// The tolerance holds for each axis on its own, not for the distance between the two points.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The least health the droid's sight can read. Damage is ignored, so the player dies only when a
// test sets the flag.
class PlayerHealth : public platform::Component, public IHealth {
 public:
  bool Dead() const override { return dead; }
  void setDead(bool d) override { dead = d; }
  void OnDamage(const DamageInfo&) override {}
  bool dead = false;
};

// One attacking droid at the origin facing +z, the player somewhere near.
template <class Attack>
class AttackRig {
 public:
  // Overwrites the position and detection radius of the options passed in, so a caller can only
  // choose the other ones. When the constructor returns, the droid has lived one frame and has
  // just been told that it spotted the player; no attack frame has run yet.
  explicit AttackRig(const Vector3& playerAt, DroidOptions options = {}, bool dynamic = false) {
    options.position = {0, 1, 0};
    options.detectionRadius = 0.1f;  // the tests spot by hand
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      player = DroidWorld::player(s, playerAt, dynamic);
      droid = DroidWorld::droid<Attack, ReturnMoveController>(s, options);
    });
    world.frames(1);
    droid.ai->OnSpotted();
  }
  // The cast is unchecked; it holds because the droid is built with this same Attack type.
  Attack& attack() const { return *static_cast<Attack*>(droid.attack); }
  void setPlayer(const Vector3& at) { player->transform().setPosition(at); }

  DroidWorld world;
  platform::GameObject* player = nullptr;
  Droid droid;
};

TEST(HoverAttackTest, HeadsForThePointShortOfThePlayerAtFullSpeedThenBrakesTenfold) {
  // The player is due east at the droid's own height, so full speed is the unit vector along +x.
  AttackRig<HoverAttackMoveController> rig({10, 1, 0});
  rig.world.frames(2);
  expectNear(rig.droid.motor->direction, {1, 0, 0});
  EXPECT_GT(rig.droid.weapon->fired, 0);

  // 0.6 away: the point 0.5 short of the player is 0.1 away, inside the closest approach.
  rig.setPlayer({0.6f, 1, 0});
  // Starts the braking from a known full speed: each frame then keeps a tenth of the last value, 1
  // to 0.1 to 0.01 to 0.001.
  rig.droid.motor->direction = {1, 0, 0};
  for (float expected : {0.1f, 0.01f, 0.001f}) {
    rig.world.frames(1);
    EXPECT_NEAR(rig.droid.motor->direction.x, expected, 1e-6f);
  }
}

TEST(HoverAttackTest, NothingIsWrittenOrFiredUntilThePowerUpEnds) {
  DroidOptions slow;
  slow.powerUp = 0.5f;
  AttackRig<HoverAttackMoveController> rig({10, 1, 0}, slow);
  // Taken after the rig's own first frame, so that only writes made during the power-up can change
  // the count.
  const int writesBefore = rig.droid.motor->writes;
  rig.world.frames(10);  // 0.2 s
  EXPECT_EQ(rig.droid.motor->writes, writesBefore);
  EXPECT_EQ(rig.droid.weapon->fired, 0);
  // Brings the total to 40 frames, 0.8 s, which is past the 0.5 s power-up.
  rig.world.frames(30);
  EXPECT_GT(rig.droid.weapon->fired, 0);
}

// The gap between the two limits keeps a droid near the edge from switching back and forth. What
// 2.5 means therefore depends on where the player was before.
TEST(WheelerAttackTest, CloseRangeIsEnteredBelowTwoAndLeftAboveThree) {
  AttackRig<WheelerAttackMoveController> rig({0, 1, 5});
  struct Step {
    float distance;
    bool inRange;
  };
  // One rig runs through all the steps, so their order matters: 2.5 is out of range when coming
  // from 5, in range after 1.9, and out again after 3.1.
  for (Step step : {Step{5, false}, Step{2.5f, false}, Step{1.9f, true}, Step{2.5f, true},
                    Step{2.9f, true}, Step{3.1f, false}, Step{2.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "at " << step.distance);
    rig.setPlayer({0, 1, step.distance});
    rig.world.frames(2);  // the second frame sees the player standing still again
    EXPECT_EQ(rig.attack().inRange, step.inRange);
    // In close range it stops but goes on facing the player.
    expectNear(rig.droid.motor->direction, step.inRange ? Vector3(0) : Vector3(0, 0, 1));
    expectNear(rig.droid.motor->facing, {0, 0, 1});
  }
}

TEST(WheelerAttackTest, BacksOffFromAPlayerDrivingAtItAndFiresAtCloseRange) {
  // The player 1.5 east; its velocity points back at the droid, turned by `offAxis`.
  struct Case {
    float offAxis;  // degrees
    bool backsOff;
  };
  // The limit lies somewhere between 15 and 30 degrees. Each case gets a new rig, so no range
  // state or shot count carries over.
  for (Case c : {Case{0, true}, Case{15, true}, Case{30, false}, Case{90, false}}) {
    SCOPED_TRACE(testing::Message() << c.offAxis << " degrees off");
    AttackRig<WheelerAttackMoveController> rig({1.5f, 1, 0}, {}, true);
    const float a = c.offAxis * math::kDeg2Rad;
    // At 0 degrees this is (-1, 0, 0), straight at the droid; at 15 it is about (-0.97, 0, 0.26).
    const Vector3 velocity(-std::cos(a), 0, std::sin(a));
    rig.player->getComponent<platform::Rigidbody>()->setVelocity(velocity);
    // Cleared so that the count below covers exactly one frame.
    rig.droid.weapon->fired = 0;
    rig.world.frames(1);
    // It retreats along the player's own velocity at 0.6 of its speed: for the 15-degree case
    // about (-0.58, 0, 0.16). Otherwise it stands.
    expectNear(rig.droid.motor->direction, c.backsOff ? velocity * 0.6f : Vector3(0), 2e-2f);
    EXPECT_GT(rig.droid.motor->facing.x, 0.99f) << "it keeps facing the player";
    EXPECT_EQ(rig.droid.weapon->fired, 1);
    EXPECT_EQ(rig.droid.weapon->sought, 1);
  }
}

// The clock counts time unseen in a row, not in total. The player is hidden for 2 s, shown for one
// frame, then hidden for 2 s more: four seconds in all, but the chase goes on. Another 60 frames
// make the second spell 3.2 s and end it.
TEST(WheelerAttackTest, LosesTrackAfterThreeSecondsUnseenAndAGlimpseRestartsTheClock) {
  AttackRig<WheelerAttackMoveController> rig({0, 1, 10});
  rig.world.frames(1);
  expectNear(rig.droid.motor->direction, {0, 0, 1});
  const auto hide = [&] { rig.setPlayer({-10, 1, 0}); };  // behind it, out of the cone
  const auto show = [&] { rig.setPlayer({0, 1, 10}); };

  hide();
  rig.world.frames(100);  // 2 s
  show();
  rig.world.frames(1);
  hide();
  rig.world.frames(100);
  EXPECT_TRUE(rig.droid.ai->IsAttacking()) << "never three unseen seconds in a row";
  // The last chase direction is kept while the clock runs.
  expectNear(rig.droid.motor->direction, {0, 0, 1});

  rig.world.frames(60);  // 3.2 s unseen
  EXPECT_FALSE(rig.droid.ai->IsAttacking());
  // It lost track at home: the return behaviour took over and powered it down at once.
  EXPECT_FALSE(rig.droid.ai->IsActive());
  // Once the chase is over the lost-sight clock is back at -1, so no old time is left in it.
  EXPECT_EQ(rig.attack().lostTime, -1);
}

// The player is 8 above the droid with no horizontal offset, so the flat direction has length zero
// and dividing by that length would give values that are not numbers.
TEST(WheelerAttackTest, APlayerStraightAboveGivesNoDirectionButNothingInvalid) {
  AttackRig<WheelerAttackMoveController> rig({0, 9, 0});
  rig.world.frames(2);
  for (const Vector3& v : {rig.droid.motor->direction, rig.droid.motor->facing})
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(WalkerAttackTest, StandsForPointEightSecondsAfterNoticingThenChases) {
  AttackRig<WalkerAttackMoveController> rig({0, 1, 10});
  // A non-zero start shows that the walker itself writes the zero during its pause.
  rig.droid.motor->direction = {1, 0, 0};
  rig.world.frames(35);  // 0.7 s
  expectNear(rig.droid.motor->direction, {0, 0, 0});
  // 45 frames are 0.9 s, just past the pause.
  rig.world.frames(10);
  expectNear(rig.droid.motor->direction, {0, 0, 1});

  // Spotted anew, it pauses again.
  rig.droid.ai->OnLostTrack();
  rig.droid.ai->OnSpotted();
  // 0.1 s lies well inside a new pause; if the old one still counted as served, the walker would
  // be chasing along +z by now.
  rig.world.frames(5);
  expectNear(rig.droid.motor->direction, {0, 0, 0});
}

TEST(WalkerAttackTest, SidestepsSweepingFromMinusOneToOneWhenThePlayerFacesIt) {
  struct Sample {
    float time, factor;
  };
  // The samples fix a four-second cycle from -1 up to 1 and back, but not the curve between whole
  // seconds.
  for (Sample s :
       {Sample{0, -1}, Sample{1, 0}, Sample{2, 1}, Sample{3, 0}, Sample{4, -1}, Sample{5, 0}}) {
    EXPECT_NEAR(WalkerAttackMoveController::SidestepFactor(s.time), s.factor, 1e-5f) << s.time;
  }

  AttackRig<WalkerAttackMoveController> rig({1.5f, 1, 0});
  rig.world.frames(45);                                 // past the pause
  rig.player->transform().setEulerAngles({0, -90, 0});  // looks west, at the droid
  rig.world.frames(1);
  // Read after the frame, so that the factor is worked out from the same clock time the walker has
  // just used.
  const float factor =
      WalkerAttackMoveController::SidestepFactor(static_cast<float>(platform::Time::time));
  expectNear(rig.droid.motor->direction, Vector3(1, 0, 0) * factor, 2e-2f);
  rig.player->transform().setEulerAngles({0, 0, 0});  // looks north: the walker holds
  rig.world.frames(1);
  expectNear(rig.droid.motor->direction, {0, 0, 0});
}

TEST(WalkerAttackTest, ADeadPlayerSendsItHomeWhileItKeepsAttacking) {
  AttackRig<WalkerAttackMoveController> rig({10, 1, 0});
  // The health is added after the rig's first frame, so the sight must be given the player once
  // more to find it.
  auto* health = rig.player->addComponent<PlayerHealth>();
  rig.droid.sight->setPlayer(&rig.player->transform());  // picks up the health
  rig.world.frames(2);
  EXPECT_FALSE(rig.droid.rest->enabled());
  health->dead = true;
  rig.world.frames(1);
  // Death switches the return behaviour on beside the attack instead of replacing it, so both are
  // enabled at once.
  EXPECT_TRUE(rig.droid.rest->enabled());
  EXPECT_TRUE(rig.droid.attack->enabled());
}

TEST(WalkerAttackTest, WithAnAgentItWalksAtTheAgentsSpeedNotAUnitAFrame) {
  DroidOptions walking;
  walking.agent = true;
  AttackRig<WalkerAttackMoveController> rig({0, 1, 10}, walking);
  rig.world.frames(45);  // past the pause
  // Measured from after the pause, so the time spent standing does not lower the distance.
  const float before = rig.droid.body->transform().position().z;
  rig.world.frames(10);
  const float walked = rig.droid.body->transform().position().z - before;
  // Ten frames are 0.2 s, so the distance is a fifth of the agent's speed, where a unit a frame
  // would give 10.
  const float expected = rig.droid.agent->speed * 10 * platform::test::RuntimeFixture::kDt;
  EXPECT_NEAR(walked, expected, expected * 0.2f);
}

}  // namespace
