// The vehicle controller on the ground: it drives from its input or a joystick only while enabled
// with its control input on, lets go of everything otherwise, and keeps the bike upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "packages/joystick/OnScreenJoystick.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/physics/VehicleBody.h"
#include "platform/ui/Ui.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace packages {
namespace {

using platform::test::RuntimeFixture;

using platform::GameObject;
using platform::Vector3;
using platform::VehicleBody;

// A settled vehicle with its controller and a joystick beside it. The joystick exists in each rig
// but is not connected until a test assigns it to the driver.
struct Rig {
  RuntimeFixture world;
  GameObject* chassis = nullptr;
  VehicleController* driver = nullptr;
  OnScreenJoystick* stick = nullptr;

  // A car (four wheels) or a bike (two, one behind the other) standing on wide ground.
  explicit Rig(bool bike) {
    world.build([&](platform::Scene& s) {
      // Centred half a unit down and one unit thick, so the ground's surface lies at y = 0.
      RuntimeFixture::staticBox(s, "ground", {0, -0.5f, 0}, {400, 1, 400});
      const Vector3 size = bike ? Vector3(0.4f, 0.6f, 2) : Vector3(1.8f, 0.6f, 4);
      chassis = RuntimeFixture::object(s, bike ? "bike" : "car", {0, 1.2f, 0});
      chassis->addComponent<platform::BoxCollider>(size);
      chassis->addComponent<platform::Rigidbody>()->setMass(bike ? 250 : 800);
      auto* body = chassis->addComponent<VehicleBody>();
      std::vector<Vector3> spots = {{0, -0.5f, 0.8f}, {0, -0.5f, -0.8f}};
      if (!bike)
        spots = {
            {-0.9f, -0.5f, 1.4f}, {0.9f, -0.5f, 1.4f}, {-0.9f, -0.5f, -1.4f}, {0.9f, -0.5f, -1.4f}};
      for (size_t i = 0; i < spots.size(); ++i) {
        // The body finds its wheels by name, so each name is unique and the wheel is a child of
        // the chassis, placed in its local space.
        GameObject* w = s.createObject("wheel" + std::to_string(i), &chassis->transform());
        w->transform().setLocalPosition(spots[i]);
        // Front is local +Z. The front wheels get the first flag and the rear wheels the second,
        // so no wheel has both.
        const bool front = spots[i].z > 0;
        body->wheels.push_back({w->name(), front, !front});
      }
      driver = chassis->addComponent<VehicleController>();
      GameObject* canvas = s.createObject("Canvas");
      canvas->addComponent<platform::Canvas>();
      platform::RectTransform::ensure(*canvas);
      stick =
          OnScreenJoystick::create(s, &canvas->transform(), "carjoystick", {0, 0}, {60, 60}, 210);
    });
    // The chassis starts above its resting height. Without this wait the drop would count as
    // travel in the tests that expect the vehicle to stand still.
    world.frames(60);  // settles on its springs
  }
  Vector3 position() const { return chassis->transform().position(); }
  // The cosine of the tilt from vertical: about 0.985 at 10 degrees and 0.707 at 45.
  float uprightness() const { return chassis->transform().up().y; }  // 1 upright, 0 on its side
};

// Each case offers input for 100 frames, and the switches decide whether the car reacts. The two
// cases that must stand still cover one switch and one input source each.
TEST(VehicleController, DrivesOnlyWhileEnabledWithItsControlInputOn) {
  using platform::Key;
  struct Case {
    const char* name;
    bool enabled, controlInput, byJoystick;
    bool moves;
  } cases[] = {
      {"input", true, true, false, true},
      {"joystick (W and D)", true, true, true, true},
      {"disabled", false, true, false, false},
      {"control input off", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(false);
    rig.driver->setEnabled(c.enabled);
    rig.driver->setControlInput(c.controlInput);
    if (c.byJoystick) {
      rig.driver->joystick = rig.stick;
      // The keys go to the runtime's input, from where the visible joystick turns them into axes
      // for the driver. Together they give about 0.71 on both axes, less than the full 1 of the
      // direct input.
      rig.world.runtime.input().key(Key::W, true);
      rig.world.runtime.input().key(Key::D, true);
    } else {
      rig.driver->setInput(1, 1);
    }
    const Vector3 start = rig.position();
    rig.world.frames(100);
    const float travelled = glm::length(rig.position() - start);
    if (c.moves) {
      EXPECT_GT(travelled, 3.0f);
      EXPECT_GT(rig.driver->currentSpeedKmh(), 10.0f);
      // The car starts out facing +Z, so a right turn shows as a gain in x.
      EXPECT_GT(rig.position().x, start.x + 0.5f);  // steered right
    } else {
      EXPECT_LT(travelled, 0.05f);
      EXPECT_NEAR(rig.driver->currentSpeedKmh(), 0, 0.5f);
    }
  }
}

// The input is never set back to zero, so it is the switch alone that has to release the engine
// and the steering.
TEST(VehicleController, LetsGoWhenDisabledOrSwitchedOffMidDrive) {
  for (bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disabled" : "control input off");
    Rig rig(false);
    rig.driver->setInput(0.5f, 1);
    rig.world.frames(100);
    // Without real speed first, the coasting checks below would pass on a car that never moved.
    ASSERT_GT(rig.driver->currentSpeedKmh(), 10.0f);
    if (disable)
      rig.driver->setEnabled(false);
    else
      rig.driver->setControlInput(false);
    // Speed and heading are sampled after this pause, because the car is still turning when the
    // switch is thrown.
    rig.world.frames(25);  // the turn it was in dies away
    const float speed = rig.driver->currentSpeedKmh();
    const float heading = rig.chassis->transform().eulerAngles().y;
    rig.world.frames(50);
    EXPECT_LT(rig.driver->currentSpeedKmh(), speed + 0.1f);  // coasts, never pushed on
    EXPECT_NEAR(rig.chassis->transform().eulerAngles().y, heading, 0.5f);  // wheels straight
  }
}

// The same ride with and without the assist. The unassisted run has to fall past 45 degrees, which
// proves the turn is hard enough for the assisted result to mean something.
TEST(VehicleController, TheAssistedBikeStaysUprightThroughATurn) {
  for (bool assisted : {true, false}) {
    SCOPED_TRACE(assisted ? "assisted" : "unassisted");
    Rig rig(true);
    rig.driver->uprightAssist = assisted;
    rig.driver->maxEngineForce = 1200;
    rig.driver->setInput(0, 1);
    // Straight ahead first, so that the bike enters the turn already moving.
    rig.world.frames(100);
    rig.driver->setInput(1, 1);
    float lowest = 1;
    // Stepping one frame at a time keeps the worst lean of the whole turn; a look at the end alone
    // would miss a bike that tipped and came back.
    for (int i = 0; i < 200; ++i) {
      rig.world.frames(1);
      lowest = std::min(lowest, rig.uprightness());
    }
    const float heading = rig.chassis->transform().eulerAngles().y;
    if (assisted) {
      // A larger cosine is a smaller tilt, so this holds the lean under 10 degrees throughout.
      EXPECT_GT(lowest, std::cos(10 * platform::math::kDeg2Rad));
      EXPECT_GT(heading, 30.0f);  // it did turn right
      EXPECT_GT(rig.driver->currentSpeedKmh(), 5.0f);
    } else {
      EXPECT_LT(lowest, std::cos(45 * platform::math::kDeg2Rad));  // what the assist is for
    }
  }
}

}  // namespace
}  // namespace packages
