/*
 * Turns a Payload into a damage component on a projectile: arm picks the component type by
 * playersOnly, and give adds it and copies in the figures and the effect.
 */
#include "content/weapons/Payloads.h"

#include "platform/core/GameObject.h"
#include "weapons/Damage.h"
#include "weapons/Damage1.h"

namespace content::weapons {
namespace {

// One body serves both types, so each PayloadKind needs members with exactly these names.
template <typename PayloadKind>
void give(platform::GameObject& projectile, const Payload& p, const platform::Template& effect) {
  auto* d = projectile.addComponent<PayloadKind>();
  d->Damage = p.damage;
  d->Explosive = p.explosive;
  d->ExplosionRadius = p.radius;
  d->ExplosionForce = p.force;
  d->HitedActive = true;  // ends where it strikes; the template's removal ends a miss
  d->Effect = effect;
}

}  // namespace

void arm(platform::GameObject& projectile, const Payload& payload,
         const platform::Template& effect) {
  if (payload.playersOnly)
    give<Damage1>(projectile, payload, effect);
  else
    give<Damage>(projectile, payload, effect);
}

}  // namespace content::weapons
