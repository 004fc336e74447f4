// The bike's tyre spins with the bike's speed by the physics step time, and not while frozen.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"
#include "player/Transformback_Tire.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace player {
namespace {

TEST(Transformback_Tire, SpinsBySpeedTimesThePhysicsStepAndStandsStillWhileFrozen) {
  platform::test::RuntimeFixture world;
  platform::VehicleBody* bike = nullptr;
  Transformback_Tire* tyre = nullptr;
  world.build([&](platform::Scene& s) {
    platform::GameObject* frame = platform::test::RuntimeFixture::body(s, "bike", {0, 5, 0});
    frame->getComponent<platform::Rigidbody>()->setUseGravity(false);
    bike = frame->addComponent<platform::VehicleBody>();
    tyre = s.createObject("tyre")->addComponent<Transformback_Tire>();
    tyre->bikeScript = bike;
  });
  bike->getComponent<platform::Rigidbody>()->setVelocity({0, 0, 5});
  world.frames(2);
  const float speed = bike->speedKmh();
  ASSERT_NEAR(speed, 18, 0.5f);
  const float before = tyre->transform().localEulerAngles().x;
  world.frames(1, 0.05f);  // a frame longer than the physics step: the turn follows the step
  EXPECT_NEAR(tyre->transform().localEulerAngles().x - before,
              platform::Time::fixedDeltaTime * 10 * bike->speedKmh(), 0.05f);

  platform::Time::timeScale = 0;
  const float frozen = tyre->transform().localEulerAngles().x;
  world.frames(3);
  platform::Time::timeScale = 1;
  EXPECT_FLOAT_EQ(tyre->transform().localEulerAngles().x, frozen);
}

}  // namespace
}  // namespace player
