// The follow camera: where it settles behind its target and how it eases its yaw and height.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "player/SmoothFollow.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace {

using platform::Vector3;

// Compares axis by axis, so a failure names the coordinate that is off.
void expectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class SmoothFollowTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test gets its own world, with the camera not yet settled.
  void SetUp() override {
    world.build([this](platform::Scene& scene) {
      target = &scene.createObject("robot")->transform();
      follow = scene.createObject("Main Camera")->addComponent<player::SmoothFollow>();
      follow->target = &target->gameObject();
    });
  }
  void frames(int count, float dt = 0.05f) { world.frames(count, dt); }
  platform::test::RuntimeFixture world;
  platform::Transform* target = nullptr;
  player::SmoothFollow* follow = nullptr;
};

TEST_F(SmoothFollowTest, SettlesBehindTheTargetAtItsDistanceAndHeightLookingAtIt) {
  struct Case {
    float targetYaw;
    float yawOffset;  // X
    Vector3 settled;  // for a target at (0, 1, 10), distance 5, height 2
  };
  // At yaw 0 the camera stands 5 behind and 2 above: (0, 1 + 2, 10 - 5). At yaw 90 the target
  // faces +X, so behind is x = -5. The last row's 270 + 180 comes round to 90 and must settle at
  // the same place.
  for (Case c : {Case{0, 0, {0, 3, 5}}, Case{90, 0, {-5, 3, 10}}, Case{0, 180, {0, 3, 15}},
                 Case{270, 180, {-5, 3, 10}}}) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.targetYaw << ", offset " << c.yawOffset);
    target->setPosition({0, 1, 10});
    target->setEulerAngles({0, c.targetYaw, 0});
    follow->X = c.yawOffset;
    // Ten seconds of game time let the easing finish, as each row starts from where the last one
    // left the camera.
    frames(200);
    const platform::Transform& camera = follow->transform();
    expectNear(camera.position(), c.settled);
    const Vector3 toTarget = target->position() - camera.position();
    const float length =
        std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z);
    expectNear(camera.forward(), toTarget / length);
  }
}

TEST_F(SmoothFollowTest, EasesTheYawByTheDampingAlongTheShorterArc) {
  struct Case {
    const char* name;
    float fromYaw, toYaw;  // the target's, settled at the first, then turned to the second
    float damping, dt;
    float yaw;  // the camera's after one frame
  };
  // One frame closes damping × dt of the gap: 50 × 0.02 = 1 is all of it, 50 × 0.01 = 0.5 gives
  // 45, and 5 × 0.02 = 0.1 of the 20 degrees from 350 to 10 gives 352.
  for (Case c : {Case{"damping 50 at dt 0.02 closes the yaw", 0, 90, 50, 0.02f, 90},
                 Case{"damping 50 at dt 0.01 goes half way", 0, 90, 50, 0.01f, 45},
                 Case{"350 to 10 takes the shorter arc", 350, 10, 5, 0.02f, 352}}) {
    SCOPED_TRACE(c.name);
    follow->rotationDamping = 50;
    target->setEulerAngles({0, c.fromYaw, 0});
    frames(100);
    // The single frame measured below means something only from a settled yaw, so a miss ends the
    // test.
    ASSERT_NEAR(follow->transform().eulerAngles().y, c.fromYaw, 1e-2f);
    follow->rotationDamping = c.damping;
    target->setEulerAngles({0, c.toYaw, 0});
    frames(1, c.dt);
    EXPECT_NEAR(follow->transform().eulerAngles().y, c.yaw, 1e-2f);
  }
}

TEST_F(SmoothFollowTest, EasesTheHeightAndStandsStillWithoutATarget) {
  target->setPosition({0, 10, 0});
  frames(1);
  const float firstHeight = follow->transform().position().y;
  EXPECT_GT(firstHeight, 0.0f);
  // The wanted height is 10 + 2 = 12.
  EXPECT_LT(firstHeight, 12.0f) << "the height eases towards the wanted height";

  follow->target = nullptr;
  // Taken while the camera is still rising, so any following that went on without a target would
  // show.
  const Vector3 before = follow->transform().position();
  frames(10);
  expectNear(follow->transform().position(), before);
}

}  // namespace
