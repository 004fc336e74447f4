#pragma once
// A gatling: one instant ray per barrel per volley, each hit dealing `damagePerShot` bullet damage
// to whatever health it meets and leaving a pooled impact effect; a flash of `fireLight` and
// smoking barrels for a tenth of a second.
#include <vector>

#include "droids/projectiles/SmallObjectPool.h"
#include "droids/weapons/GunBarrel.h"
#include "droids/weapons/WeaponAI.h"
#include "platform/core/Template.h"

namespace platform {
class Light;
}

class GatlingWeaponAI : public WeaponAI {
 public:
  static constexpr int kImpactEffects = 20;

  // Scene-set.
  float damagePerShot = 1;
  float offset = 0.01f;             // spread: radius of the random deviation from a unit aim vector
  platform::Template hitParticles;  // the impact effect
  platform::Light* fireLight = nullptr;
  std::vector<GunBarrel> barrels;

  SmallObjectPool hits;  // the impact effects, made on creation

  void checkSetup(platform::SetupCheck& check) const override;

 protected:
  void onCreated() override;
  platform::Sequence FiringCycle() override;

 private:
  void Shoot(GunBarrel& barrel);
};
