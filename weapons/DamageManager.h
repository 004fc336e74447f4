#pragma once
// The hit points of a damageable object: the player's forms (tag "Player") and the enemies.
// ApplyDamage is the one entry; at zero or below, while armed, Dead runs: the player's death
// fails the mission, an enemy's is reported to the kill counting on the "controls" object.
// Every enable restores the hit points by tag (5000 "Player", 100 "Enemy" and "tank") and arms.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {
class AudioClip;
}

class DamageManager : public platform::Component {
 public:
  std::vector<std::shared_ptr<const platform::AudioClip>> HitSound;  // one at random per hit
  int32_t HP = 100;
  bool checkonetime = false;  // armed: death is handled only while set
  platform::Template Effect;  // scene-set; no rule uses it

  void ApplyDamage(int32_t damage);
  void Dead();

  void awake() override;
  void onEnable() override;
};
