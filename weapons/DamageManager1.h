#pragma once
// The enemy-only damage manager: every enable restores 100 hit points whatever the tag and arms;
// at zero or below, while armed, the death is reported to the kill counting once and the object
// is switched off.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {
class AudioClip;
}

class DamageManager1 : public platform::Component {
 public:
  std::vector<std::shared_ptr<const platform::AudioClip>> HitSound;  // one at random per hit
  int32_t HP = 100;
  bool checkonetime = false;  // armed: death is handled only while set
  platform::Template Effect;  // scene-set; no rule uses it

  void ApplyDamage(int32_t damage);
  void Dead();

  void onEnable() override;
  void start() override;
};
