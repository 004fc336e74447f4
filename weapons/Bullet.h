#pragma once
// A short-lived straight projectile: it creeps forward at 0.8 units a second of game time and
// goes 2 seconds of real time after it was made, paused or not.
#include "platform/core/Component.h"

class Bullet : public platform::Component {
 public:
  static constexpr double kLifetime = 2;  // seconds of real time
  static constexpr float kSpeed = 0.8f;   // scene units a second along its own forward axis

  double startTime = 0;  // real time at creation

  void awake() override;
  void update() override;
};
