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
class GameObject;
}  // namespace platform

class DamageManager : public platform::Component {
 public:
  static constexpr float kPlayerRemovalDelay = 1.5f;  // seconds from the player's death

  std::vector<std::shared_ptr<const platform::AudioClip>> HitSound;  // one at random per hit
  int32_t HP = 100;
  bool checkonetime = false;  // armed: death is handled only while set
  platform::Template Effect;  // scene-set; no rule uses it

  void ApplyDamage(int32_t damage);
  void Dead();

  void onEnable() override;
  void start() override;

  // What both damage managers do on a hit: the hit sound at `object`'s position and the hit
  // points lowered (in wide arithmetic, so a huge hit cannot wrap round). False when the hit is
  // ignored because the hit points are already below 0.
  static bool takeHit(const platform::GameObject& object,
                      const std::vector<std::shared_ptr<const platform::AudioClip>>& sounds,
                      int32_t& hp, int32_t damage);
  // The death report of an enemy to the kill counting on the "controls" object.
  static void reportKill(platform::GameObject& object);
};
