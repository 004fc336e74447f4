/*
 * Accelerates the body in proportion to its velocity error: 2 units per second short at a
 * snappyness of 50 asks for 100.
 */
#include "droids/motors/DemoMotor.h"

#include "platform/physics/Rigidbody.h"

void DemoMotor::fixedUpdate() {
  platform::Rigidbody* body = rigidbody();
  if (!body) return;
  platform::Vector3 change = movementDirection() * walkingSpeed - body->velocity();
  if (body->useGravity()) change.y = 0;
  body->addForce(change * walkingSnappyness, platform::ForceMode::Acceleration);
}
