/*
 * A hit lowers the part's own points, restarts its flash sequence and is then handed to the Health
 * above it.
 */
#include "droids/health/ComponentHealth.h"

#include "droids/health/DamageFlash.h"
#include "droids/health/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ComponentHealth::awake() {
  if (useMaterial) {
    flashMaterials_.capture(gameObject());
    material = flashMaterials_.first();
  }
}

void ComponentHealth::OnDamage(const DamageInfo& damage) {
  if (damage.amount <= 0) return;
  health -= damage.amount;
  // Two flashes at once would both write the same alpha.
  StopSequence(flash);
  flash = StartSequence(&ComponentHealth::Flash);
  if (health <= 0) {
    health = 0;
    // OnDamage checks neither the enabled state nor the remaining points, so a further hit on a
    // part at 0 runs this branch, OnDeath included, again.
    setEnabled(false);
    OnDeath();
  }
  if (damage.type == DamageType::Explosion) return;  // blasts stay in the part
  gameObject().sendMessageUpwards<Health>([&damage](Health& h) { h.OnComponentDamage(damage); });
}

platform::Sequence ComponentHealth::Flash() {
  if (!useMaterial || flashMaterials_.empty()) co_return;
  DamageFlash fade(flashMaterials_.damageAlpha());
  while (fade.step(flashMaterials_, damageUpdateSpeed, platform::Time::deltaTime))
    co_await platform::WaitFrame{};
}
