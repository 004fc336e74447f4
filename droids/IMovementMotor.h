#pragma once
// What a droid behaviour writes and a motor turns into forces: where to go and where to look,
// all in world space.
#include "platform/core/Math.h"

class IMovementMotor {
 public:
  virtual platform::Vector3 movementDirection() const = 0;
  virtual void setMovementDirection(const platform::Vector3& direction) = 0;
  virtual platform::Vector3 movementTarget() const = 0;
  virtual void setMovementTarget(const platform::Vector3& target) = 0;
  virtual platform::Vector3 facingDirection() const = 0;
  virtual void setFacingDirection(const platform::Vector3& direction) = 0;

 protected:
  ~IMovementMotor() = default;
};
