#pragma once
// The player's link to droid fire: droid weapons hurt whatever carries an IHealth, and every
// player form carries this one. A hit hands its amount, rounded and at least 1, to the form's
// damage manager, so droid fire and enemy projectiles wear down the same hit points. The form
// is dead while those hit points are at 0 or below. It also keeps the form's health bar on those
// hit points: the bar's health follows them every frame, from full at a form's 5000 down to 0.
#include <cstdint>

#include "droids/IHealth.h"
#include "platform/core/Component.h"

class PlayerDroidDamage : public platform::Component, public IHealth {
 public:
  bool Dead() const override;
  // The hit points belong to the damage manager: a droid cannot declare the player dead.
  void setDead(bool) override {}
  void OnDamage(const DamageInfo& damage) override;
  void update() override;

  static constexpr int32_t kFormHitPoints = 5000;  // what a form's damage manager starts with

  // A droid hit's amount as whole hit points: rounded to nearest, never below 1 (a graze still
  // hurts), and a value that is not a number counting as 1.
  static int32_t hitPointsOf(float amount);
};
