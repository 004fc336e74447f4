/*
 * Deals blows on a timer of its own. IsInRange finds and remembers the target's health, and Fire
 * strikes whatever was remembered, so the range test has to run before Fire.
 */
#include "droids/weapons/MeleeWeaponAI.h"

#include "droids/IHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace math = platform::math;
using platform::Time;

IHealth* MeleeWeaponAI::health() const { return healthComponent_ ? health_ : nullptr; }

bool MeleeWeaponAI::IsInRange(const platform::Transform& target) {
  if (math::distance(weaponPose().position(), target.position()) <= _rangeMax) {
    health_ = target.gameObject().getComponentInChildren<IHealth>();
    healthComponent_ = dynamic_cast<platform::Component*>(health_);
    // A target in range but without a health counts as out of range, yet does not reset the
    // interval.
    return health_ != nullptr;
  }
  health_ = nullptr;
  healthComponent_ = nullptr;
  lastDamage = -damageInterval;  // the next blow in range lands at once
  return false;
}

void MeleeWeaponAI::Fire() {
  // The base may refuse to start a cycle because of its cooldown; the blow below does not depend
  // on that and keeps to damageInterval.
  WeaponAI::Fire();
  IHealth* target = health();
  if (!target || Time::time <= lastDamage + damageInterval) return;
  target->OnDamage(DamageInfo(DamageType::Melee, damage, transform().forward()));
  lastDamage = Time::time;
}
