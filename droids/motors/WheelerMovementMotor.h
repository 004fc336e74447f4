#pragma once
// The motor of wheeled droids: the ground motor's steering, plus wheels that roll with the
// distance travelled along the body's forward axis and spin against each other as it turns, and
// the animation floats "horizontal" (turn rate) and "vertical" (speed).
#include "droids/motors/FreeMovementMotor.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

class WheelerMovementMotor : public FreeMovementMotor {
 public:
  float horizontalAxisScale = 0.15f;
  float verticalAxisScale = 0.33f;
  platform::Ref<platform::GameObject> rightWheel;  // turned about its own x axis
  platform::Ref<platform::GameObject> leftWheel;
  float wheelMoveSpeed = 1;  // degrees of roll per unit travelled
  float wheelTurnSpeed = 1;  // degrees of counter-spin per degree of yaw
  platform::Vector3 oldPosition{0};
  float oldAngle = 0;  // yaw, degrees

  void start() override;
  void update() override;
};
