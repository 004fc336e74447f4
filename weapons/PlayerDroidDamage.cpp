/*
 * Passes droid hits to the DamageManager on the same object and copies the remaining hit points
 * into its PlayerHealth. Without a manager, hits are dropped and Dead answers false.
 */
#include "weapons/PlayerDroidDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/GameObject.h"
#include "weapons/DamageManager.h"
#include "weapons/PlayerHealth.h"

bool PlayerDroidDamage::Dead() const {
  const auto* manager = getComponent<DamageManager>();
  return manager && manager->HP <= 0;
}

void PlayerDroidDamage::OnDamage(const DamageInfo& damage) {
  if (auto* manager = getComponent<DamageManager>())
    manager->ApplyDamage(hitPointsOf(damage.amount));
}

void PlayerDroidDamage::update() {
  const auto* manager = getComponent<DamageManager>();
  auto* bar = getComponent<PlayerHealth>();
  if (!manager || !bar) return;
  // HP can lie below 0, hence the clamp. With maxHealth 100, 2500 of 5000 hit points gives a
  // health of 50.
  const float left = static_cast<float>(std::clamp(manager->HP, 0, kFormHitPoints));
  bar->currentHealth = bar->maxHealth * left / static_cast<float>(kFormHitPoints);
}

int32_t PlayerDroidDamage::hitPointsOf(float amount) {
  constexpr float kMost = 2147483520.0f;  // the largest float below 2^31
  // Written as a negation because a NaN fails every comparison: amount < 1 would let it through.
  if (!(amount >= 1.0f)) return 1;        // below 1, negative or not a number
  // The next float up is 2^31, which an int32_t cannot hold, so this must come before the cast.
  if (amount >= kMost) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::lround(amount));
}
