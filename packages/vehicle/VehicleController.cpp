/*
 * Turns steering and throttle into commands for the VehicleBody on the same object. Each physics
 * step fixedUpdate() picks one input source, drive() overwrites engine force, brake and steering
 * from it, and keepUpright() may then add a torque to the rigid body. Values from setInput() are
 * kept until replaced, even through a release, and apply again once the joystick rests.
 */
#include "packages/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"

namespace packages {

using platform::Vector3;

void VehicleController::setControlInput(bool on) {
  controlInput_ = on;
  if (!on) release();
}

void VehicleController::setInput(float steer, float throttle) {
  steer_ = std::clamp(steer, -1.0f, 1.0f);
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
}

float VehicleController::currentSpeedKmh() const {
  platform::VehicleBody* body = vehicle();
  return body ? body->speedKmh() : 0;
}

platform::VehicleBody* VehicleController::vehicle() const {
  return getComponent<platform::VehicleBody>();
}

void VehicleController::fixedUpdate() {
  if (!controlInput_) return;
  const OnScreenJoystick* stick = joystick.get();
  if (stick && stick->isMoving())
    drive(stick->axes().x, stick->axes().y);
  else
    drive(steer_, throttle_);
  if (uprightAssist) keepUpright();
}

void VehicleController::onDisable() { release(); }

void VehicleController::checkSetup(platform::SetupCheck& check) const {
  check.require(vehicle(), "VehicleBody");
}

void VehicleController::release() {
  if (platform::VehicleBody* body = vehicle()) {
    body->setEngineForce(0);
    body->setBrake(0);
    body->setSteering(0);
  }
}

void VehicleController::drive(float steer, float throttle) {
  platform::VehicleBody* body = vehicle();
  if (!body) return;
  const float speed = body->speedKmh();
  // Pulling against the motion brakes; pushing along it drives, up to the top speed.
  const bool against = (speed > 1 && throttle < 0) || (speed < -1 && throttle > 0);
  // The limit holds in reverse too, but never blocks braking. Within 1 km/h of rest nothing counts
  // as against the motion, so at 0.5 km/h a throttle of -1 already drives backwards instead of
  // braking.
  const bool tooFast = std::abs(speed) >= maxSpeedKmh && !against;
  float brake = against ? brakeForce * std::abs(throttle) : 0;
  // A zero throttle is never against the motion, so this replaces a brake of 0.
  if (throttle == 0) brake = rollingBrake;
  body->setEngineForce(against || tooFast ? 0 : throttle * maxEngineForce);
  body->setBrake(brake);
  body->setSteering(steer * maxSteering);
}

void VehicleController::keepUpright() {
  platform::Rigidbody* rigidbody = getComponent<platform::Rigidbody>();
  if (!rigidbody || rigidbody->isKinematic()) return;
  const platform::Quaternion rotation = rigidbody->rotation();
  // The roll axis: the chassis' forward, laid flat.
  Vector3 forward = rotation * platform::vec::forward;
  forward.y = 0;
  if (glm::length(forward) < 1e-3f) return;  // nose straight up or down: no roll to speak of
  forward = glm::normalize(forward);
  Vector3 up = rotation * platform::vec::up;
  // Takes out the part of up that lies along the flat forward, which comes from pitch, so that the
  // angle below holds roll alone.
  up -= forward * glm::dot(up, forward);
  // Signed roll about the forward axis, from the world's up to the chassis' up.
  const float roll = std::atan2(glm::dot(glm::cross(platform::vec::up, up), forward),
                                glm::dot(platform::vec::up, up));
  const float rollRate = glm::dot(rigidbody->angularVelocity(), forward);
  // Subtracting rollRate cancels the present roll speed and leaves -roll * uprightRate as the new
  // one: a roll of 0.1 at rate 6 aims for -0.6 a second, however fast the chassis was rolling. The
  // aim shrinks with the roll, so it settles without swinging past.
  rigidbody->addTorque(forward * (-roll * uprightRate - rollRate),
                       platform::ForceMode::VelocityChange);
}

}  // namespace packages
