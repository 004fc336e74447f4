#pragma once
// The driver of a VehicleBody on the same object: every physics step it turns the steering and
// the throttle (from an on-screen joystick while one is being moved, else from setInput) into
// engine force, brakes and steering. Disabled, or with its control input switched off, it lets
// go of everything: no engine force, no brake, wheels straight. With uprightAssist (the bike,
// which stands on two wheels in a line) it also takes back any roll of the chassis, so the bike
// stays upright through a turn; pitch and yaw are left to the wheels.
//
//   auto* driver = bike->addComponent<VehicleController>();
//   driver->joystick = stick;
//   driver->uprightAssist = true;
//   driver->setControlInput(true);  // the game does this when the bike arrives
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody;
class VehicleBody;
}  // namespace platform

namespace packages {

class OnScreenJoystick;

class VehicleController : public platform::Component {
 public:
  float maxEngineForce = 3000;  // at full throttle
  float maxSteering = 25;       // degrees at full steer, positive right
  float maxSpeedKmh = 120;      // no engine force beyond it
  float brakeForce = 150;       // at a full pull against the motion
  float rollingBrake = 5;       // with the throttle let go
  bool uprightAssist = false;
  float uprightRate = 6;  // per second: the share of a roll taken back each second
  platform::Ref<OnScreenJoystick> joystick;  // steer from its x axis, throttle from its y

  bool controlInput() const { return controlInput_; }
  void setControlInput(bool on);
  // Steering and throttle, -1..1 each, for when no joystick is being moved (driving buttons).
  void setInput(float steer, float throttle);
  float currentSpeedKmh() const;  // along the chassis' forward axis, negative in reverse

  void fixedUpdate() override;
  void onDisable() override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  platform::VehicleBody* vehicle() const;
  void release();
  void drive(float steer, float throttle);
  void keepUpright();

  bool controlInput_ = true;
  float steer_ = 0;
  float throttle_ = 0;
};

}  // namespace packages
