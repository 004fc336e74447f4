/*
 * Makes the ray objects once and then only switches them on and off. Fire in the base starts
 * FiringCycle and refuses another until the cycle clears _isFiring at its end, so the waits in the
 * cycle set the pace of the weapon.
 */
#include "droids/weapons/LaserWeaponAI.h"

#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"

void LaserWeaponAI::onCreated() {
  laserRays.clear();
  for (platform::Transform* pose : laserTransforms) {
    if (!pose) continue;
    platform::GameObject* ray =
        platform::instantiate(laserTemplate, pose->position(), pose->rotation(), pose);
    if (!ray) continue;
    ray->setActive(false);  // idle until a cycle switches it on
    laserRays.emplace_back(ray);
  }
}

void LaserWeaponAI::onDisable() {
  // Going dormant mid-cycle: the rays go quiet with the cycle rather than flare up on waking.
  if (!gameObject().activeInHierarchy()) {
    for (auto& ray : laserRays)
      if (ray) ray->setActive(false);
  }
  WeaponAI::onDisable();
}

platform::Sequence LaserWeaponAI::FiringCycle() {
  for (auto& ray : laserRays)
    if (ray) ray->setActive(true);
  setEnabled(true);
  if (!laserRays.empty()) {
    // The ref is tested on each frame, so the wait also ends if it becomes empty.
    const platform::Ref<platform::GameObject> first = laserRays.front();
    while (first && first->activeSelf()) co_await platform::WaitFrame{};
  }
  // This pause starts when the ray has finished, unlike the base's cooldown, which counts from the
  // start: a 1.5 s ray with a cooldown of 2 takes about 3.5 s per cycle.
  co_await platform::WaitSeconds{cooldown};
  setEnabled(false);
  _isFiring = false;
}

void LaserWeaponAI::checkSetup(platform::SetupCheck& check) const {
  check.requireFilled(laserTransforms, "laserTransforms");
  check.require(laserTemplate.valid(), "laserTemplate");
}
