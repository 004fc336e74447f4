// The bike camera: added disabled it leaves the main camera alone; enabled it settles behind and
// above the bike, looking at it; paused or disabled again, it holds the camera where it is.
#include <gtest/gtest.h>

#include <cmath>

#include "packages/bikecamera/BikeCamera.h"
#include "platform/core/Time.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace packages {
namespace {

using platform::test::RuntimeFixture;

using platform::GameObject;
using platform::Vector3;

void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BikeCamera, ChasesTheBikeOnlyWhileEnabledAndUnpaused) {
  RuntimeFixture world;
  GameObject* camera = nullptr;
  GameObject* bike = nullptr;
  world.build([&](platform::Scene& s) {
    camera = RuntimeFixture::object(s, "Main Camera", {20, 10, 20});
    camera->setTag("MainCamera");
    bike = RuntimeFixture::object(s, "bike", {0, 0, 0});
    bike->transform().setEulerAngles({0, 90, 0});  // heading +X
  });
  BikeCamera* chase = BikeCamera::addDisabled(*camera);
  chase->target = bike;
  EXPECT_FALSE(chase->enabled());
  world.frames(30);
  expectNear(camera->transform().position(), {20, 10, 20}, 1e-5f);

  chase->setEnabled(true);
  world.frames(200);
  expectNear(camera->transform().position(), {-6, 2.5f, 0}, 0.01f);  // behind, above
  expectNear(camera->transform().forward(), glm::normalize(Vector3{6, -1.5f, 0}), 0.01f);

  // Leaning 20 degrees into a right turn: the camera leans half as far with it.
  bike->transform().rotate(platform::vec::forward, -20, platform::Space::Self);
  world.frames(1);
  EXPECT_NEAR(glm::dot(bike->transform().up(), Vector3{0, 0, -1}), std::sin(0.349f), 1e-3f);
  EXPECT_NEAR(glm::dot(camera->transform().up(), Vector3{0, 0, -1}), std::sin(0.1745f), 0.01f);

  bike->transform().setPosition({0, 0, 30});
  platform::Time::timeScale = 0;
  world.frames(20);
  platform::Time::timeScale = 1;
  expectNear(camera->transform().position(), {-6, 2.5f, 0}, 0.01f);

  chase->setEnabled(false);
  world.frames(20);
  expectNear(camera->transform().position(), {-6, 2.5f, 0}, 0.01f);
}

}  // namespace
}  // namespace packages
