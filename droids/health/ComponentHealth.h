#pragma once
// The hit points of one part of a droid (an armour plate, a turret): a hit takes its amount off
// the part, flashes it, and is passed up to the droid's Health, except explosions, which hurt
// the part alone. A destroyed part goes on passing hits up.
#include "droids/DamageInfo.h"
#include "droids/IHealth.h"
#include "droids/health/MaterialSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

class ComponentHealth : public platform::Component, public IHealth {
 public:
  float maxHealth = 100;
  float health = 100;
  bool useMaterial = false;
  platform::MaterialPtr material;  // the first of the private copies that flash
  float damageUpdateSpeed = 10;    // flash alpha units per second
  platform::SequenceId flash;      // the flash in progress

  bool Dead() const override { return health <= 0; }
  // Revived parts come back at 100, whatever their maximum.
  void setDead(bool value) override { health = value ? 0.0f : 100.0f; }
  void OnDamage(const DamageInfo& damage) override;
  // Nothing in the droid listens for a part's end: the part is disabled and that is all.
  virtual void OnDeath() {}

  void awake() override;

 protected:
  platform::Sequence Flash();

 private:
  MaterialSlots flashMaterials_;
};
