/*
 * Drives the body from two inherited inputs: movementDirection sets the velocity to approach by
 * force, and desiredFacing sets the turn rate, which is written outright. Both wait until the AI
 * reports ready and a body exists.
 */
#include "droids/motors/FreeMovementMotor.h"

#include "droids/core/AI.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace math = platform::math;
using platform::Vector3;

platform::Animator* FreeMovementMotor::animator() {
  if (!_animator) _animator = getComponent<platform::Animator>();
  return _animator.get();
}

AI* FreeMovementMotor::ai() {
  // A failed search is not remembered, so it runs again on the next call.
  if (!_ai) _ai = gameObject().getComponentInChildren<AI>(true);
  return _ai.get();
}

bool FreeMovementMotor::droidReady() {
  AI* droid = ai();
  return droid && droid->IsReady();
}

float FreeMovementMotor::AngleAroundAxis(const Vector3& dirA, const Vector3& dirB,
                                         const Vector3& axis) {
  // Taking out the share along the axis leaves both directions in the plane across it, so a facing
  // tilted up or down gives the same yaw as a level one.
  const Vector3 a = dirA - math::project(dirA, axis);
  const Vector3 b = dirB - math::project(dirB, axis);
  return math::signedAngle(a, b, axis);
}

void FreeMovementMotor::fixedUpdate() {
  if (!droidReady()) return;
  platform::Rigidbody* body = rigidbody();
  if (!body) return;

  Vector3 change = movementDirection() * walkingSpeed - body->velocity();
  if (body->useGravity()) change.y = 0;  // vertical motion is gravity's
  const Vector3 spin = body->angularVelocity();
  // Only the drive is withheld; the turning below goes on, so the spin can drop and the drive
  // return.
  if (!stopOnTurning || math::sqrMagnitude(spin) < 9)
    body->addForce(change * walkingSnappyness, platform::ForceMode::Acceleration);

  const Vector3 facing = desiredFacing();
  if (facing == platform::vec::zero) {
    body->setAngularVelocity(platform::vec::zero);
    return;
  }
  // The yaw error in degrees, scaled, serves directly as the turn rate.
  const float error = AngleAroundAxis(transform().forward(), facing, platform::vec::up);
  // At 0.3 an error of 90 degrees asks for 27 and one of 10 for 3, so the turn slows as it closes
  // in. Pitch and roll spin are overwritten with zero.
  body->setAngularVelocity(platform::vec::up * (error * turningSmoothing));
}

void FreeMovementMotor::onDisable() {
  if (platform::Rigidbody* body = rigidbody()) {
    body->setVelocity(platform::vec::zero);
    body->setAngularVelocity(platform::vec::zero);
  }
}
