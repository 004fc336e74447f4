/*
 * Looks up the Rigidbody lazily, trying again on each call while none is found, and derives the
 * facing to steer toward.
 */
#include "droids/motors/MovementMotor.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

platform::Rigidbody* MovementMotor::rigidbody() {
  if (!_rigidbody) _rigidbody = getComponent<platform::Rigidbody>();
  return _rigidbody.get();
}

platform::Vector3 MovementMotor::desiredFacing() const {
  return facingDirection_ == platform::vec::zero ? movementDirection_ : facingDirection_;
}
