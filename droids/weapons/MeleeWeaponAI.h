#pragma once
// Close combat: a target within `_rangeMax` of the weapon that carries a health takes `damage`
// every `damageInterval` seconds while the behaviour keeps firing. Leaving the range resets the
// interval, so the first blow after coming back lands at once.
#include "droids/weapons/WeaponAI.h"
#include "platform/core/Object.h"

class IHealth;

class MeleeWeaponAI : public WeaponAI {
 public:
  // Scene-set.
  float damage = 1;
  float damageInterval = 1;  // seconds

  double lastDamage = 0;  // game-clock time of the last blow

  IHealth* health() const;  // the current target's, or none

  bool IsInRange(const platform::Transform& target) override;
  void Fire() override;

 private:
  platform::Ref<platform::Component> healthComponent_;  // keeps `health` alive-checked
  IHealth* health_ = nullptr;
};
