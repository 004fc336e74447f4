#pragma once
// A laser: one ray effect per laser pose, made on creation and attached there. A cycle switches
// every ray on, waits until the first has run its course and hidden itself, then cools down, so
// it lasts the ray's animationTime plus `cooldown`. The rays deal the damage.
#include <vector>

#include "droids/weapons/WeaponAI.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

class LaserWeaponAI : public WeaponAI {
 public:
  // Scene-set.
  std::vector<platform::Transform*> laserTransforms;
  platform::Template laserTemplate;  // a ray effect carrying LaserRayFX, ending by hiding itself

  std::vector<platform::Ref<platform::GameObject>> laserRays;  // one per pose, made on creation

  void onDisable() override;
  void checkSetup(platform::SetupCheck& check) const override;

 protected:
  void onCreated() override;
  platform::Sequence FiringCycle() override;
};
