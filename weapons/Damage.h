#pragma once
// The damage payload of the player's projectiles: it hurts anything that has a damage manager.
#include <cstdint>

#include "weapons/DamagePayload.h"

class Damage : public DamagePayload {
 public:
  int32_t Damage = 0;  // damage per hit

 protected:
  int32_t damagePerHit() const override { return Damage; }
  DamageManager* victimManager(const platform::GameObject& victim) const override;
};
