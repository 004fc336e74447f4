#pragma once
// Base of every droid behaviour (attack, return, rest). It finds the droid's AI below the body
// on first use and hands on what a behaviour drives: the player, the body, its motor and weapon.
// The AI enables and disables its two behaviours; a behaviour reads and steers, never owns.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

class AI;
class IMovementMotor;
class IWeapon;

class AIBehaviour : public platform::Component {
 public:
  AI* ai();                          // found on first use, then kept; null without one
  platform::Transform* player();     // the AI's sight's player; null when there is none
  platform::Transform* character();  // the droid body
  IMovementMotor* motor();
  IWeapon* weapon();

 protected:
  // The frame opening of the moving behaviours: powers the droid up if it is not, and tells
  // whether it is ready to act (the power-up has finished).
  bool PowerUpUntilReady();

 private:
  platform::Ref<AI> _ai;
};
