#pragma once
// The motor of hovering droids: each physics step it steers the velocity toward the wanted one
// in all three axes, lifts a little while the ground is nearer than the hover height, turns the
// whole body toward the wanted facing by a torque and rolls it into sideways movement. Touching
// static scenery pushes it off. It acts only while the droid is ready.
#include "droids/motors/MovementMotor.h"

class AI;

class HoverMovementMotor : public MovementMotor {
 public:
  float hoverHeight = 1.2f;  // units
  float flyingSpeed = 5;     // units per second
  float flyingSnappyness = 2;
  bool turn = true;
  float turningSpeed = 3;  // largest turn rate asked for
  float turningSnappyness = 3;
  float bankingAmount = 1;
  platform::Ref<AI> _ai;  // the first in the body and below, on first use

  AI* ai();

  void fixedUpdate() override;
  void onCollisionStay(const platform::Collision& collision) override;

 private:
  bool droidReady();
};
