#pragma once
// The rocket launcher on a form's "rocketnozzle": one rocket per call, launched from the muzzle
// point along its forward axis with the launch sound. The rocket then flies on its own.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace platform

class Rocketbombing : public platform::Component {
 public:
  // Scene-set.
  platform::Template bullet;                   // the rocket, a rigid body
  platform::Transform* muzzlePoint = nullptr;  // where it starts and which way it flies
  float speed = 10;                            // launch speed, units a second
  std::shared_ptr<const platform::AudioClip> rocketsound;
  platform::AudioSource* player = nullptr;  // plays rocketsound

  // Plays the launch sound and fires one rocket (none without a rocket or a muzzle point).
  void onfirerocket();

  void checkSetup(platform::SetupCheck& check) const override;
};
