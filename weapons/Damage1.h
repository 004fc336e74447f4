#pragma once
// The damage payload of enemy projectiles: it hurts only objects tagged "Player" that have a
// damage manager (the player's forms); its blast still pushes every body it covers.
#include <cstdint>

#include "weapons/DamagePayload.h"

class Damage1 : public DamagePayload {
 public:
  int32_t Damage = 0;  // damage per hit

 protected:
  int32_t damagePerHit() const override { return Damage; }
  DamageManager* victimManager(const platform::GameObject& victim) const override;
};
