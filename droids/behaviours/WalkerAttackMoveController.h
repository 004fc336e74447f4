#pragma once
// The walking droid's attack: the wheeled chase with a 0.8-second pause each time it notices the
// player, a sidestep sweep when the player faces it at close range, and a variant that walks a
// navigation agent instead of writing the motor. A dead player sends it home as well.
#include "droids/core/AIBehaviour.h"
#include "platform/core/Math.h"

class WalkerAttackMoveController : public AIBehaviour {
 public:
  inline static constexpr float kNoticePause = 0.8f;  // seconds standing after a spotting
  inline static constexpr float kBackOffSpeed = 0.6f;
  inline static constexpr float kHeadOnAngle = 160;   // degrees
  inline static constexpr float kLostAfter = 3;       // seconds without sight
  inline static constexpr float kSidestepPeriod = 2;  // seconds from one side to the other

  float targetDistanceMin = 2;
  float targetDistanceMax = 3;
  bool inRange = false;
  float noticePlayerTime = -0.7f;  // game time it was last enabled
  float lostPlayerTime = -1;       // game time the player vanished; -1 = not counting

  // The sidestep factor at game time `now`: -1 to +1 and back every two periods.
  static float SidestepFactor(float now);

  void onEnable() override;
  void update() override;

 private:
  enum class Variant { Motor, Agent };
  // One frame of either variant: the pause, close range, chase or the lost-track clock.
  void decide(bool useAgent);

  Variant onUpdate = Variant::Motor;  // chosen when enabled
};
