#pragma once
// What every droid motor shares: the desired travel and facing directions a behaviour writes,
// and the body's physics body that the motor pushes.
#include "droids/IMovementMotor.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody;
}

class MovementMotor : public platform::Component, public IMovementMotor {
 public:
  platform::Ref<platform::Rigidbody> _rigidbody;  // the body's own, found on first use

  platform::Vector3 movementDirection() const override { return movementDirection_; }
  void setMovementDirection(const platform::Vector3& direction) override {
    movementDirection_ = direction;
  }
  platform::Vector3 movementTarget() const override { return movementTarget_; }
  void setMovementTarget(const platform::Vector3& target) override { movementTarget_ = target; }
  platform::Vector3 facingDirection() const override { return facingDirection_; }
  void setFacingDirection(const platform::Vector3& direction) override {
    facingDirection_ = direction;
  }

  platform::Rigidbody* rigidbody();

 protected:
  // The facing wanted: the facing direction, or the movement direction while that is zero.
  platform::Vector3 desiredFacing() const;

 private:
  platform::Vector3 movementDirection_{0};  // length scales the speed, 1 = full
  platform::Vector3 movementTarget_{0};     // a slot behaviours may clear; no motor reads it
  platform::Vector3 facingDirection_{0};    // zero: face the way it moves
};
