#pragma once
// Clean-up of a played effect: every `checkFrequency` seconds after its object is enabled it
// looks whether any particle of the object's effects (children included) is still alive, and
// once none is it deactivates the object (`OnlyDeactivate`: pooled effects and projectile
// trails, which are used again) or removes it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace platform {
class ParticleSystem;
}

class ParticleSystemController : public platform::Component {
 public:
  // Scene-set.
  float checkFrequency = 0.5f;  // seconds between checks
  bool OnlyDeactivate = false;

  void awake() override;     // finds the effects
  void onEnable() override;  // starts the checks

 private:
  platform::Sequence CheckIfAlive();
  bool anyParticleAlive() const;

  std::vector<platform::Ref<platform::ParticleSystem>> effects_;
};
