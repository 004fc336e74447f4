// The droid motors on floating and standing bodies: how hard they steer toward the wanted
// velocity, how fast they turn toward the wanted facing, the wheels, the hover lift and bank,
// and that a droid that is not ready does not drive itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "droids/motors/DemoMotor.h"
#include "droids/motors/FreeMovementMotor.h"
#include "droids/motors/HoverMovementMotor.h"
#include "droids/motors/WalkerMovementMotor.h"
#include "droids/motors/WheelerMovementMotor.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "tests/droids/motors/DroidBodyRig.h"

namespace {

using platform::Vector3;
using platform::test::RuntimeFixture;
namespace math = platform::math;

constexpr float kStep = RuntimeFixture::kDt;  // one physics step per frame

bool finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class Motors : public ::testing::Test {
 protected:
  // A ready droid with motor M, floating at `at` unless gravity is asked for.
  template <class M>
  M* droid(const Vector3& at = {0, 5, 0}, bool gravity = false, bool ready = true) {
    M* motor = nullptr;
    world.build([&](platform::Scene& s) {
      RuntimeFixture::staticBox(s, "ground", {0, -0.5f, 0}, {100, 1, 100});
      rig = droids_test::droidBody(s, "droid", at, gravity);
      motor = rig.object->addComponent<M>();
    });
    world.frames(1);  // components step physics from their second frame, once started
    if (ready) rig.powerUp();
    return motor;
  }

  platform::LogCapture log;  // the bare AI reports its missing behaviours
  RuntimeFixture world;
  droids_test::DroidBody rig;
};

TEST_F(Motors, GroundSteeringPushesTowardTheWantedVelocityWithoutTouchingWhatGravityOwns) {
  struct Case {
    const char* name;
    bool gravity;
    bool stopOnTurning;
    Vector3 velocity;  // before the step
    float spin;        // rad/s about world up, before the step
    Vector3 expected;  // after one step
  };
  // From rest: 5 × 50 = 250 units/s² along x for one step of 0.02 s.
  const Case cases[] = {
      {"from rest", false, false, {0, 0, 0}, 0, {5, 0, 0}},
      {"nearly there", false, false, {4.5f, 0, 0}, 0, {5, 0, 0}},
      {"braking a climb without gravity", false, false, {5, 2, 0}, 0, {5, 0, 0}},
      {"falling under gravity", true, false, {5, -3, 0}, 0, {5, -3 - 9.81f * kStep, 0}},
      {"spinning at 3 rad/s with stopOnTurning", false, true, {0, 0, 0}, 3, {0, 0, 0}},
      {"spinning a little slower", false, true, {0, 0, 0}, 2.9f, {5, 0, 0}},
      {"spinning without stopOnTurning", false, false, {0, 0, 0}, 3, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* motor = droid<FreeMovementMotor>({0, 5, 0}, c.gravity);
    motor->stopOnTurning = c.stopOnTurning;
    motor->setMovementDirection({1, 0, 0});
    motor->setFacingDirection({0, 0, 1});  // already facing it: no turn of its own
    rig.body->setVelocity(c.velocity);
    rig.body->setAngularVelocity({0, c.spin, 0});
    world.frames(1);
    const Vector3 v = rig.body->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 0.02f);
    EXPECT_NEAR(v.y, c.expected.y, 0.02f);
    EXPECT_NEAR(v.z, c.expected.z, 0.02f);
  }
}

TEST_F(Motors, GroundTurningUsesTheYawErrorInDegreesAsTheTurnRate) {
  struct Case {
    const char* name;
    Vector3 movement;
    Vector3 facing;
    float spin;  // about world up, rad/s
  };
  const Case cases[] = {
      {"face east", {0, 0, 0}, {1, 0, 0}, 27},  // 90 × 0.3, clockwise seen from above
      {"face west", {0, 0, 0}, {-1, 0, 0}, -27},
      {"move east, no facing", {1, 0, 0}, {0, 0, 0}, 27},
      {"facing wins over movement", {1, 0, 0}, {-1, 0, 0}, -27},
      {"nothing wanted: stop turning", {0, 0, 0}, {0, 0, 0}, 0},
      {"straight up: no yaw to turn by", {0, 0, 0}, {0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* motor = droid<FreeMovementMotor>();
    rig.body->setAngularVelocity({0, 4, 0});  // whatever it did before
    motor->setMovementDirection(c.movement);
    motor->setFacingDirection(c.facing);
    world.frames(1);
    const Vector3 w = rig.body->angularVelocity();
    ASSERT_TRUE(finite(w));
    EXPECT_NEAR(w.y, c.spin, 0.1f);
    EXPECT_NEAR(w.x, 0, 1e-3f);
    EXPECT_NEAR(w.z, 0, 1e-3f);
  }
}

TEST_F(Motors, ADroidThatIsNotReadyDoesNotDriveItselfExceptTheDemoMotor) {
  auto* ground = droid<FreeMovementMotor>({0, 5, 0}, false, false);
  ground->setMovementDirection({1, 0, 0});
  world.frames(3);
  EXPECT_EQ(rig.body->velocity(), Vector3(0));
  EXPECT_EQ(rig.body->angularVelocity(), Vector3(0));

  auto* hover = droid<HoverMovementMotor>({0, 5, 0}, false, false);
  hover->setMovementDirection({1, 0, 0});
  world.frames(3);
  EXPECT_EQ(rig.body->velocity(), Vector3(0));

  auto* demo = droid<DemoMotor>({0, 5, 0}, false, false);
  demo->setMovementDirection({1, 0, 0});
  world.frames(1);
  EXPECT_NEAR(rig.body->velocity().x, 5, 0.02f);
  EXPECT_EQ(rig.body->angularVelocity(), Vector3(0));  // it never turns
}

TEST_F(Motors, DisablingAGroundMotorStopsTheBodyDead) {
  auto* motor = droid<FreeMovementMotor>();
  motor->setMovementDirection({1, 0, 0});
  world.frames(5);
  ASSERT_GT(rig.body->velocity().x, 1);
  motor->setEnabled(false);
  EXPECT_EQ(rig.body->velocity(), Vector3(0));
  EXPECT_EQ(rig.body->angularVelocity(), Vector3(0));
}

class Wheels : public Motors {
 protected:
  WheelerMovementMotor* wheeler() {
    auto* motor = droid<WheelerMovementMotor>();
    platform::Scene& s = rig.object->scene();
    right = s.createObject("rightWheel", &rig.object->transform());
    left = s.createObject("leftWheel", &rig.object->transform());
    motor->rightWheel = right;
    motor->leftWheel = left;
    return motor;
  }
  // How far a wheel has rolled, degrees about its own x axis; positive rolls it forward.
  static float rolled(platform::GameObject* wheel) {
    const Vector3 f = wheel->transform().localRotation() * platform::vec::forward;
    return math::signedAngle(platform::vec::forward, f, platform::vec::right);
  }
  platform::GameObject* right = nullptr;
  platform::GameObject* left = nullptr;
};

TEST_F(Wheels, DrivingRollsBothWheelsOneWayAndReversingTheOther) {
  for (float way : {1.0f, -1.0f}) {
    SCOPED_TRACE(way > 0 ? "forward" : "reversing");
    auto* motor = wheeler();
    motor->wheelMoveSpeed = 30;
    motor->setMovementDirection({0, 0, way});
    motor->setFacingDirection({0, 0, 1});  // reversing keeps its nose north
    world.frames(10);
    EXPECT_GT(rolled(right) * way, 1);
    EXPECT_GT(rolled(left) * way, 1);
    EXPECT_NEAR(rolled(right), rolled(left), 1e-3f);  // no turning: no counter-spin
  }
}

TEST_F(Wheels, TurningThroughNorthSpinsTheWheelsByTheTwoDegreesTurned) {
  auto* motor = wheeler();
  motor->wheelTurnSpeed = 0.1f;  // a jolt of 358 degrees would show as 35.8
  rig.object->transform().setEulerAngles({0, 359, 0});
  world.frames(1);
  const float rightBefore = rolled(right), leftBefore = rolled(left);
  rig.object->transform().setEulerAngles({0, 1, 0});
  world.frames(1);
  EXPECT_NEAR(rolled(right) - rightBefore, -0.2f, 0.01f);
  EXPECT_NEAR(rolled(left) - leftBefore, 0.2f, 0.01f);
}

TEST_F(Motors, AWalkerThatJumpsLandsOnceItTouchesAgain) {
  auto* walker = droid<WalkerMovementMotor>({0, 0.5f, 0}, true);
  world.frames(5);
  ASSERT_TRUE(walker->grounded);
  rig.animator->resetTrigger("land");

  walker->jumpForce = 4;
  walker->DoJump();
  EXPECT_FALSE(walker->grounded);
  world.frames(1);
  EXPECT_GT(rig.body->velocity().y, 3);
  EXPECT_FALSE(rig.animator->getBool("land"));
  world.frames(60);  // up and down again
  EXPECT_TRUE(walker->grounded);
  EXPECT_TRUE(rig.animator->getBool("land"));
}

class Hover : public Motors {};

TEST_F(Hover, LiftsALittleOnlyWhileTheGroundIsNearerThanItsHoverHeight) {
  struct Case {
    float height;  // of the body's centre over the ground
    float climb;   // vertical speed after one step
  };
  // Lift: 5 × 0.02 added to the wanted vertical speed, steered at 2 per second for one step.
  for (Case c : {Case{1.0f, 5 * kStep * 2 * kStep}, Case{2.0f, 0}}) {
    SCOPED_TRACE("height " + std::to_string(c.height));
    droid<HoverMovementMotor>({0, c.height, 0});
    world.frames(1);
    EXPECT_NEAR(rig.body->velocity().y, c.climb, 1e-4f);
  }
}

TEST_F(Hover, RollsIntoSidewaysMovement) {
  struct Case {
    Vector3 movement;
    float rollSign;  // of the spin about the body's forward axis
  };
  for (Case c : {Case{{1, 0, 0}, -1}, Case{{-1, 0, 0}, 1}, Case{{0, 0, 1}, 0}}) {
    SCOPED_TRACE(c.movement.x);
    auto* motor = droid<HoverMovementMotor>();
    motor->setMovementDirection(c.movement);
    motor->setFacingDirection({0, 0, 1});  // already facing it: only the bank acts
    world.frames(1);
    const float roll = glm::dot(rig.body->angularVelocity(), platform::vec::forward);
    if (c.rollSign == 0)
      EXPECT_NEAR(roll, 0, 1e-4f);
    else
      EXPECT_GT(roll * c.rollSign, 0.01f);
  }
}

TEST_F(Hover, TurnsTheShortWayRoundTowardItsFacing) {
  struct Case {
    float yaw;   // of the wanted facing, degrees from north
    float sign;  // of the turn about world up
  };
  for (Case c : {Case{90, 1}, Case{270, -1}, Case{190, -1}, Case{170, 1}}) {
    SCOPED_TRACE("face " + std::to_string(c.yaw));
    auto* motor = droid<HoverMovementMotor>();
    motor->setFacingDirection(math::euler(0, c.yaw, 0) * platform::vec::forward);
    world.frames(1);
    const Vector3 w = rig.body->angularVelocity();
    ASSERT_TRUE(finite(w));
    EXPECT_GT(w.y * c.sign, 0.1f);
  }
}

TEST_F(Hover, NothingWantedLeavesEveryValueFinite) {
  droid<HoverMovementMotor>();
  world.frames(5);
  EXPECT_TRUE(finite(rig.body->velocity()));
  EXPECT_TRUE(finite(rig.body->angularVelocity()));
}

}  // namespace
