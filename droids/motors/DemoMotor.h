#pragma once
// The plainest motor: each physics step it steers the velocity toward the wanted one with a
// mass-independent force (leaving vertical motion to gravity). It never turns the body and does
// not wait for the droid to be ready.
#include "droids/motors/MovementMotor.h"

class DemoMotor : public MovementMotor {
 public:
  float walkingSpeed = 5;
  float walkingSnappyness = 50;

  void fixedUpdate() override;
};
