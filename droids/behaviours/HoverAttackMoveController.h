#pragma once
// The hovering droid's attack: it flies for a point just short of the player, brakes when it is
// there, and fires whenever its weapon's range test passes. It never gives up the chase.
#include "droids/core/AIBehaviour.h"

class HoverAttackMoveController : public AIBehaviour {
 public:
  inline static constexpr float kApproachOffset = 0.5f;  // stops this far short of the player
  inline static constexpr float kBrakeFactor = 0.1f;     // per frame, once there

  float targetDistanceMin = 0.3f;

  void update() override;
};
