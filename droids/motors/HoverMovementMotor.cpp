/*
 * Flies the droid by a force toward the wanted velocity and, when turn is set and a facing is
 * wanted, a torque toward that facing with some roll for banking. Ground found within hoverHeight
 * adds lift, and touching something without a rigidbody pushes the body up. Neither callback acts
 * until the AI is ready.
 */
#include "droids/motors/HoverMovementMotor.h"

#include "droids/core/AI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace math = platform::math;
using platform::Vector3;

AI* HoverMovementMotor::ai() {
  if (!_ai) _ai = gameObject().getComponentInChildren<AI>(true);
  return _ai.get();
}

bool HoverMovementMotor::droidReady() {
  AI* droid = ai();
  return droid && droid->IsReady();
}

void HoverMovementMotor::fixedUpdate() {
  if (!droidReady()) return;
  platform::Rigidbody* body = rigidbody();
  if (!body) return;

  const float step = platform::Time::fixedDeltaTime;
  Vector3 wanted = movementDirection() * flyingSpeed;
  // With a step of 0.02 and a flyingSpeed of 5, the lift adds 0.1 to the wanted upward speed.
  if (platform::Physics::raycast(transform().position(), platform::vec::down, hoverHeight))
    wanted += platform::vec::up * (step * flyingSpeed);  // a small lift while too low
  body->addForce((wanted - body->velocity()) * flyingSnappyness, platform::ForceMode::Acceleration);

  if (!turn) return;
  const Vector3 facing = desiredFacing();
  if (facing == platform::vec::zero) return;
  // The turn still to make, in world axes: applied after the present rotation it yields the wanted
  // one.
  const platform::Quaternion toGo =
      math::lookRotation(facing, platform::vec::up) * math::inverse(transform().rotation());
  float degrees = 0;
  Vector3 axis{0};
  math::toAngleAxis(toGo, degrees, axis);
  if (degrees > 180) degrees -= 360;  // the shorter arc, never the long way round
  // A reading of 270 is -90 by now; a turningSpeed of 60 cuts it to -60.
  degrees = glm::clamp(degrees, -turningSpeed, turningSpeed);
  // The clamped angle in degrees serves directly as the turn rate.
  const Vector3 spinChange = axis * degrees - body->angularVelocity();
  // Zero when moving straight ahead, positive toward the droid's left and negative toward its
  // right.
  const float bank = glm::dot(movementDirection(), -transform().right());
  body->addTorque(spinChange * turningSnappyness + transform().forward() * (bank * bankingAmount));
}

void HoverMovementMotor::onCollisionStay(const platform::Collision& collision) {
  if (collision.rigidbody || !droidReady()) return;
  // With a step of 0.02, each call adds 1 unit per second upward.
  if (platform::Rigidbody* body = rigidbody())
    body->setVelocity(body->velocity() + platform::vec::up * (platform::Time::fixedDeltaTime * 50));
}
