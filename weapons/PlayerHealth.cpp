/*
 * Shows currentHealth every frame and plays the death effect once. PlayerDroidDamage writes
 * currentHealth from outside; start fills it and arms the effect, and a later rise above 0 does
 * not arm it again.
 */
#include "weapons/PlayerHealth.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

void PlayerHealth::start() {
  currentHealth = maxHealth;
  explode = true;
  source_ = getComponent<platform::AudioSource>();
}

void PlayerHealth::update() {
  // A health of 75 gives a fill of 0.75.
  if (platform::Image* bar = healthProgress.get()) bar->setFillAmount(currentHealth / 100);
  if (!(currentHealth <= 0) || !explode) return;
  platform::AudioSource* source = source_.get();
  if (source && deathSound) source->playOneShot(deathSound);
  const platform::Transform& self = transform();
  platform::instantiate(particles, self.position(), self.rotation());
  explode = false;
}
