/*
 * Fires all barrels together in one timed sequence. onCreated gathers the shell effects and fills
 * the impact pool; FiringCycle then lights the flash, calls Shoot for each barrel and later ends
 * the flash and smoke. The effects are optional, but a barrel without its transform casts no ray.
 */
#include "droids/weapons/GatlingWeaponAI.h"

#include "droids/IHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SetupCheck.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace math = platform::math;
using platform::Physics;

void GatlingWeaponAI::onCreated() {
  for (GunBarrel& b : barrels) {
    b.shellsSubParticles.clear();
    if (b.muzzle) b.muzzle->gameObject().getComponentsInChildren(b.shellsSubParticles, true);
  }
  hits = SmallObjectPool(hitParticles, kImpactEffects);
}

platform::Sequence GatlingWeaponAI::FiringCycle() {
  co_await platform::WaitSeconds{0.02};
  if (fireLight) fireLight->intensity = platform::Random::range(2.0f, 4.0f);
  for (GunBarrel& b : barrels) Shoot(b);
  // Cleared before the 0.1 second tail, so the flag does not cover the fading flash and smoke.
  _isFiring = false;

  co_await platform::WaitSeconds{0.1};
  if (fireLight) fireLight->intensity = 0;
  for (GunBarrel& b : barrels)
    if (b.smoke) b.smoke->looping = false;
}

void GatlingWeaponAI::Shoot(GunBarrel& b) {
  if (b.smoke) {
    b.smoke->gameObject().setActive(true);
    b.smoke->looping = true;
    if (!b.smoke->isPlaying()) b.smoke->play();  // smoke that ran out after the last volley
  }
  if (b.muzzle) {
    // The first shot switches the muzzle object on; once it is active, each shot emits one
    // particle per system by hand.
    if (b.muzzle->gameObject().activeSelf()) {
      for (platform::ParticleSystem* shell : b.shellsSubParticles) shell->emit(1);
    } else {
      b.muzzle->gameObject().setActive(true);
    }
  }
  if (!b.barrel) return;

  // The deviation has length `offset` against a unit forward, so 0.01 bends the ray by at most
  // about 0.6 degrees.
  const platform::Vector3 aim = b.barrel->forward() + platform::Random::onUnitSphere() * offset;
  platform::RaycastHit hit;
  if (!Physics::raycast(b.barrel->position(), aim, hit, _rangeMax, Physics::DefaultRaycastLayers,
                        platform::QueryTriggerInteraction::Ignore))
    return;
  if (auto* health = hit.collider->gameObject().getComponent<IHealth>())
    health->OnDamage(DamageInfo(DamageType::Bullet, damagePerShot, transform().forward(), hit));
  // The copy arrives inactive and is placed before activation, so it starts at the hit point,
  // facing along the surface normal.
  if (platform::GameObject* impact = hits.Get()) {
    impact->transform().setPositionAndRotation(hit.point, math::lookRotation(hit.normal));
    impact->setActive(true);
  }
}

void GatlingWeaponAI::checkSetup(platform::SetupCheck& check) const {
  check.require(!barrels.empty(), "barrels");
  for (const GunBarrel& b : barrels) {
    if (!b.barrel) {
      check.require(false, "barrels[].barrel");
      // One report is enough, however many barrels lack a transform.
      break;
    }
  }
}
