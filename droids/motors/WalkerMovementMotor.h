#pragma once
// The motor of walking droids: the ground motor's steering, plus the animation values "turn"
// (from the turn rate through a curve), "vertical" and "horizontal" (the velocity in the body's
// own axes), a jump, and the "land" trigger on the first touch after it.
#include "droids/motors/FreeMovementMotor.h"
#include "platform/render/Curve.h"

class WalkerMovementMotor : public FreeMovementMotor {
 public:
  platform::Curve horizontalScaleCurve;  // yaw rate (rad/s) -> "turn"
  float horizontalAxisScale = 0.15f;
  float verticalAxisScale = 0.33f;
  float jumpForce = 0;  // impulse along world up
  bool grounded = false;

  void DoJump();

  void update() override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void onCollisionStay(const platform::Collision& collision) override;
};
