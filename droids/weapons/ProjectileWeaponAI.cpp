/*
 * Launches pooled shots from a rota of spawn positions. CanFire gates the base's Fire, which
 * starts FiringCycle; the cycle flashes, waits, launches and then clears _isFiring so that the
 * next one can start.
 */
#include "droids/weapons/ProjectileWeaponAI.h"

#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"

void ProjectileWeaponAI::onCreated() { projectiles = SmallObjectPool(projectile, kProjectiles); }

bool ProjectileWeaponAI::CanFire() const {
  // The test for spawn positions also protects the cycle, which takes an index modulo their count.
  return !_isFiring && platform::Time::time >= _lastFireTime + cooldown && !spawnPositions.empty();
}

platform::Sequence ProjectileWeaponAI::FiringCycle() {
  const int count = static_cast<int>(spawnPositions.size());
  if (_next < 0 || _next >= count) _next = 0;
  platform::Transform* from = spawnPositions[static_cast<std::size_t>(_next)];
  if (!from) from = &weaponPose();
  if (muzzle) {
    muzzle->transform().setPosition(from->position());
    muzzle->setActive(true);
  }

  co_await platform::WaitSeconds{projectileDelay};

  platform::GameObject* shot = projectiles.Get();  // none from an empty pool
  // The turn moves on even when the pool had no shot to give. With three positions the order is 0,
  // 1, 2, 0.
  _next = (_next + 1) % count;
  if (shot) {
    // The position is read again after the delay, so the shot leaves from where the spawn point is
    // now. Its direction comes from the weapon's aim, not from the spawn point.
    shot->transform().setPositionAndRotation(from->position(), weaponPose().rotation());
    shot->setActive(true);  // launches it
  }
  _isFiring = false;
}

void ProjectileWeaponAI::checkSetup(platform::SetupCheck& check) const {
  check.requireFilled(spawnPositions, "spawnPositions");
  check.require(projectile.valid(), "projectile");
}
