/*
 * Rolls the wheels from the change in pose between frames, not from the physics velocity. start
 * records the first pose, and update measures against it and then stores the new one. The animator
 * values come last, from the Rigidbody.
 */
#include "droids/motors/WheelerMovementMotor.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace math = platform::math;
using platform::Vector3;

void WheelerMovementMotor::start() {
  oldPosition = transform().position();
  oldAngle = transform().eulerAngles().y;
}

void WheelerMovementMotor::update() {
  if (!droidReady()) return;
  const Vector3 position = transform().position();
  const Vector3 forward = transform().forward();
  const float yaw = transform().eulerAngles().y;

  // Sideways sliding is dropped: a move of (3, 0, 4) with forward (0, 0, 1) rolls the wheels for 4
  // units.
  const Vector3 along = math::project(position - oldPosition, forward);
  const float sense = math::angle(along, forward) > 90 ? -1.0f : 1.0f;  // backing up
  const float roll = sense * math::magnitude(along) * wheelMoveSpeed;
  // The yaw difference the short way round: passing 359 -> 0 is one degree, not a jolt.
  const float turned = math::deltaAngle(oldAngle, yaw) * wheelTurnSpeed;
  // With roll 10 and turned 4 the right wheel gets 6 degrees and the left 14.
  if (platform::GameObject* wheel = rightWheel.get())
    wheel->transform().rotate(platform::vec::right, roll - turned);
  if (platform::GameObject* wheel = leftWheel.get())
    wheel->transform().rotate(platform::vec::right, turned + roll);
  // Stored before the body and animator check, so the wheels work without either.
  oldAngle = yaw;
  oldPosition = position;

  platform::Rigidbody* body = rigidbody();
  platform::Animator* anim = animator();
  if (!body || !anim) return;
  anim->setFloat("horizontal", body->angularVelocity().y * horizontalAxisScale);
  anim->setFloat("vertical", math::magnitude(body->velocity()) * verticalAxisScale);
}
