#pragma once
// A health bar and the death effect of a player form. The bar always shows currentHealth out of
// 100 (not out of maxHealth); the death sound and particles play once, the first frame the
// health is at 0 or below.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {
class AudioClip;
class AudioSource;
class Image;
}  // namespace platform

class PlayerHealth : public platform::Component {
 public:
  float maxHealth = 0;
  float currentHealth = 0;
  platform::Ref<platform::Image> healthProgress;  // the bar; may be unset
  std::shared_ptr<const platform::AudioClip> deathSound;
  platform::Template particles;  // the death effect
  bool explode = false;          // armed: the death effect has not been played yet

  void start() override;
  void update() override;

 private:
  platform::Ref<platform::AudioSource> source_;  // the object's own, for the death sound
};
