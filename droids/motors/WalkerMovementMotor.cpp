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
  if (platform::Animator* anim = animator()) anim->setTrigger("land");
  grounded = true;
}
