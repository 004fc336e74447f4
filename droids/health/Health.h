#pragma once
// Hit points with a hurt reaction: each hit takes its amount off, tells the animation state
// machine from which side it came ("damageDirX", "damageDirY", trigger "damage"), flashes the
// damage colour, and may start regeneration; at zero the holder is dead for good. The component
// is enabled only while it regenerates. An object with part healths below it is hurt only
// through its parts.
#include "droids/DamageInfo.h"
#include "droids/IHealth.h"
#include "droids/health/MaterialSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

namespace platform {
class Animator;
}

class Health : public platform::Component, public IHealth {
 public:
  float maxHealth = 100;  // cap for regeneration
  float health = 100;
  float regenerateSpeed = 0;  // hit points regained per tick; 0 = none
  bool invincible = false;    // ignores direct damage
  bool dead = false;
  bool useMaterial = false;     // flash the damage colour on hits
  bool componentBased = false;  // set on creation: a part health lies in the object or below
  float lastDamageTime = 0;     // game time of the last damage, seconds
  platform::Ref<platform::Animator> animator;  // on the same object, may be absent
  platform::MaterialPtr material;              // the first of the private copies that flash
  float damageUpdateSpeed = 10;                // flash alpha units per second
  platform::SequenceId flash;                  // the flash in progress

  bool Dead() const override { return dead; }
  void setDead(bool value) override { dead = value; }
  // Direct damage: ignored while invincible or dead, when not positive, or when component based.
  void OnDamage(const DamageInfo& damage) override;
  // Damage passed up by a part: applied without the direct checks, but never to the dead.
  virtual void OnComponentDamage(const DamageInfo& damage);
  virtual void OnDeath() {}

  void ApplyDamage(const DamageInfo& damage);

  void awake() override;
  void onEnable() override;

 protected:
  platform::Sequence Flash();
  platform::Sequence Regenerate();

 private:
  MaterialSlots flashMaterials_;
  platform::SequenceId regeneration_;
};
