#pragma once
// A projectile launcher: each cycle flashes the muzzle at the next spawn position, and
// `projectileDelay` seconds later launches a pooled projectile from there along the aim. The
// spawn positions are used in turn. A launcher without spawn positions never fires.
#include <vector>

#include "droids/projectiles/SmallObjectPool.h"
#include "droids/weapons/WeaponAI.h"
#include "platform/core/Template.h"

class ProjectileWeaponAI : public WeaponAI {
 public:
  static constexpr int kProjectiles = 10;

  // Scene-set.
  platform::Template projectile;                     // carries Projectile or ProjectileTargetable
  std::vector<platform::Transform*> spawnPositions;  // used in turn
  platform::GameObject* muzzle = nullptr;            // the flash; may be unset
  float projectileDelay = 0.3f;                      // seconds from the flash to the launch

  SmallObjectPool projectiles;  // made on creation
  int _next = 0;                // index of the next spawn position

  bool CanFire() const override;
  void checkSetup(platform::SetupCheck& check) const override;

 protected:
  void onCreated() override;
  platform::Sequence FiringCycle() override;
};
