#pragma once
// The health of a droid body: direct hits count only while the droid is ready, and a hit that
// does not kill makes the droid turn on the player; hits through its parts count in any power
// state. At death the droid is swapped for its burning debris.
#include "droids/health/Health.h"
#include "platform/core/Template.h"

class AI;

class DroidHealth : public Health {
 public:
  platform::Template debris;  // scene-set: carries a DroidDestroyer
  platform::Ref<AI> _ai;      // the first in the body and below, found on first use

  AI* ai();

  void OnDamage(const DamageInfo& damage) override;
  void OnDeath() override;

  void checkSetup(platform::SetupCheck& check) const override;
};
