// The follow camera's guard: a wall between the form and the camera brings the camera in front of
// it at the same height, looking at the form; street furniture does not; once the wall is gone
// the camera eases back out to the follow distance.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "player/FollowCameraGuard.h"
#include "player/SmoothFollow.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace {

using platform::Vector3;

class FollowCameraGuardTest : public ::testing::Test {
 protected:
  // The form at the origin facing +z; the camera 10 behind it and 4 up, so at z = -10.
  void SetUp() override {
    world.build([this](platform::Scene& scene) {
      target = &scene.createObject("robot")->transform();
      platform::GameObject* camera = scene.createObject("Main Camera");
      follow = camera->addComponent<player::SmoothFollow>();
      follow->target = &target->gameObject();
      follow->distance = 10;
      follow->height = 4;
      guard = camera->addComponent<player::FollowCameraGuard>();
      guard->lookedThrough = "Street Furniture";
      follow->guard = guard;
    });
    frames(300);  // settled
  }
  // A wall across the line behind the form, 6 behind it, 20 wide and 30 tall.
  platform::GameObject* wall(const char* name) {
    return platform::test::RuntimeFixture::staticBox(world.engine.activeScene(), name, {0, 15, -6},
                                                     {20, 30, 0.4f});
  }
  void frames(int count) { world.frames(count, 0.02f); }
  const platform::Transform& camera() const { return follow->transform(); }

  platform::test::RuntimeFixture world;
  platform::Transform* target = nullptr;
  player::SmoothFollow* follow = nullptr;
  player::FollowCameraGuard* guard = nullptr;
};

TEST_F(FollowCameraGuardTest, AWallBringsTheCameraInFrontOfItAndItEasesBackWhenGone) {
  EXPECT_NEAR(camera().position().z, -10, 1e-3f);
  platform::GameObject* w = wall("Wall");
  frames(2);
  // In front of the wall's near face (z = -5.8) by about the margin, as high as before.
  EXPECT_GT(camera().position().z, -5.8f);
  EXPECT_LT(camera().position().z, -4.5f);
  EXPECT_NEAR(camera().position().y, 4, 1e-3f);
  EXPECT_NEAR(camera().position().x, 0, 1e-3f);
  const Vector3 toTarget = glm::normalize(target->position() - camera().position());
  EXPECT_NEAR(glm::dot(camera().forward(), toTarget), 1, 1e-4f);

  w->destroy();
  frames(1);
  const float justAfter = camera().position().z;
  EXPECT_GT(justAfter, -6.0f);  // eases out, no jump
  frames(400);
  EXPECT_NEAR(camera().position().z, -10, 1e-3f);
  EXPECT_EQ(guard->reach(), 1);
}

TEST_F(FollowCameraGuardTest, StreetFurnitureAndTheFormItselfAreLookedThrough) {
  wall("Street Furniture");
  platform::GameObject* part = world.engine.activeScene().createObject("Turret", target);
  part->addComponent<platform::BoxCollider>(Vector3(6, 6, 6));
  frames(2);
  EXPECT_NEAR(camera().position().z, -10, 1e-3f);
}

}  // namespace
