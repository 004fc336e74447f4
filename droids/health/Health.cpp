/*
 * Direct hits and hits relayed by a part enter through separate methods with their own checks and
 * meet in ApplyDamage, which takes off the points, restarts the flash and may enable the
 * component. Enabling is what starts regeneration: onEnable launches Regenerate, which disables
 * the component again once the points are full.
 */
#include "droids/health/Health.h"

#include "droids/health/ComponentHealth.h"
#include "droids/health/DamageFlash.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Health::awake() {
  animator = getComponent<platform::Animator>();
  setEnabled(false);  // enabled only to regenerate
  if (useMaterial) {
    flashMaterials_.capture(gameObject());
    material = flashMaterials_.first();
  }
  componentBased = gameObject().getComponentInChildren<ComponentHealth>(true) != nullptr;
}

void Health::onEnable() {
  StopSequence(regeneration_);  // a regeneration left from an earlier enable must not double up
  regeneration_ = StartSequence(&Health::Regenerate);
}

void Health::OnDamage(const DamageInfo& damage) {
  if (invincible || dead || damage.amount <= 0 || componentBased) return;
  ApplyDamage(damage);
}

void Health::OnComponentDamage(const DamageInfo& damage) {
  if (dead) return;  // a dead droid is not killed again through its parts
  ApplyDamage(damage);
}

void Health::ApplyDamage(const DamageInfo& damage) {
  health -= damage.amount;
  lastDamageTime = static_cast<float>(platform::Time::time);

  if (platform::Animator* anim = animator.get()) {
    // The hurt reaction is chosen from the side the blow came from, in the holder's own axes.
    const platform::Vector3 local = transform().inverseTransformDirection(damage.direction);
    // The blow's vertical share is dropped: local x is sideways and local z, forward, feeds the
    // second parameter.
    anim->setFloat("damageDirX", local.x);
    anim->setFloat("damageDirY", local.z);
    anim->setTrigger("damage");
  }

  StopSequence(flash);
  flash = StartSequence(&Health::Flash);

  if (regenerateSpeed > 0) setEnabled(true);

  // Comes after the enabling above, so a lethal hit leaves the component disabled. The dead flag
  // is set before OnDeath, so damage arriving during that call is ignored.
  if (health <= 0) {
    dead = true;
    health = 0;
    setEnabled(false);
    OnDeath();
  }
}

platform::Sequence Health::Flash() {
  if (!useMaterial || flashMaterials_.empty()) co_return;
  // Starts from the alpha now shown, so a hit during a fade brightens from there instead of
  // dropping to zero first.
  DamageFlash fade(flashMaterials_.damageAlpha());
  while (fade.step(flashMaterials_, damageUpdateSpeed, platform::Time::deltaTime))
    co_await platform::WaitFrame{};
}

platform::Sequence Health::Regenerate() {
  if (regenerateSpeed <= 0) co_return;
  while (enabled()) {
    if (platform::Time::time - lastDamageTime > 3) {
      // One tick comes about every second, once more than 3 seconds have passed since the last
      // hit. From 90 with speed 4 and maximum 100 it goes 94, 98, 102; the cut to 100 follows a
      // frame later.
      health += regenerateSpeed;
      co_await platform::WaitFrame{};
      if (health >= maxHealth) {
        health = maxHealth;
        setEnabled(false);
      }
    }
    co_await platform::WaitSeconds{1};
  }
}
