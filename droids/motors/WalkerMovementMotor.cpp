/*
 * Turns the physics body's motion into animator values each frame and tracks ground contact.
 * DoJump clears `grounded`; a later contact sets it again and fires "land", so the trigger fires
 * once per landing. Since `grounded` starts false, the first touch after creation counts as a
 * landing too.
 */
#include "droids/motors/WalkerMovementMotor.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void WalkerMovementMotor::update() {
  if (!droidReady()) return;
  platform::Rigidbody* body = rigidbody();
  platform::Animator* anim = animator();
  if (!body || !anim) return;
  anim->setFloat("turn", horizontalScaleCurve.evaluate(body->angularVelocity().y));
  // In body axes the values do not depend on the world heading: 2 units per second straight ahead
  // gives "vertical" 0.66 at the default scale.
  const platform::Vector3 local = transform().inverseTransformDirection(body->velocity());
  anim->setFloat("vertical", local.z * verticalAxisScale);
  anim->setFloat("horizontal", local.x * horizontalAxisScale);
}

void WalkerMovementMotor::DoJump() {
  if (platform::Rigidbody* body = rigidbody())
    body->addForce(platform::vec::up * jumpForce, platform::ForceMode::Impulse);
  grounded = false;
}

void WalkerMovementMotor::onCollisionEnter(const platform::Collision& collision) {
  onCollisionStay(collision);
}

void WalkerMovementMotor::onCollisionStay(const platform::Collision&) {
  if (grounded) return;
  // The ground it jumps off still touches for a step or so: that is not a landing.
  platform::Rigidbody* body = rigidbody();
  if (body && body->velocity().y > 0.5f) return;
  if (platform::Animator* anim = animator()) anim->setTrigger("land");
  grounded = true;
}
