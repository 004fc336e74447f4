#pragma once
// The wheeled droid's attack: it chases the player at full speed while it sees it, holds or
// backs away at close range (entered below targetDistanceMin, left above targetDistanceMax),
// fires at close range, always faces the player, and reports a lost track after three seconds
// without sight of the player.
#include "droids/core/AIBehaviour.h"

class WheelerAttackMoveController : public AIBehaviour {
 public:
  inline static constexpr float kBackOffSpeed = 0.6f;
  inline static constexpr float kHeadOnAngle = 160;  // degrees: the player drives at the droid
  inline static constexpr float kLostAfter = 3;      // seconds without sight

  float targetDistanceMin = 2;
  float targetDistanceMax = 3;
  bool inRange = false;
  float lostTime = -1;  // game time the player vanished; -1 = not counting

  void update() override;
};
