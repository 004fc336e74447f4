/*
 * Takes hits, lowers the hit points and turns their end into a failed mission or a kill report.
 * ApplyDamage runs the static takeHit on its own fields and then, while armed, calls Dead.
 * DamageManager1 borrows takeHit and reportKill, so a change to either reaches both managers.
 */
#include "weapons/DamageManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "mission/GameDialogs.h"
#include "mission/RocketColisionChecker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "state/SceneRefs.h"

void DamageManager::onEnable() {
  const platform::GameObject& self = gameObject();
  if (self.compareTag("Player")) {
    HP = 5000;
  } else if (self.compareTag("tank") || self.compareTag("Enemy")) {
    // An object with any other tag keeps the HP it had, so enabling it again does not heal it.
    HP = 100;
  }
  checkonetime = true;
}

void DamageManager::start() { checkonetime = true; }

void DamageManager::ApplyDamage(int32_t damage) {
  if (!takeHit(gameObject(), HitSound, HP, damage)) return;
  if (HP <= 0 && checkonetime) Dead();
}

void DamageManager::Dead() {
  platform::GameObject& self = gameObject();
  if (self.compareTag("Player")) {
    // Stays armed: a further hit before the removal fails the mission again.
    self.destroy(kPlayerRemovalDelay);
    if (auto* dialogs = state::componentOnTagged<GameDialogs>("MainCamera")) dialogs->Dia_Failed();
    return;
  }
  // Cleared before the report, so a hit that arrives during it cannot count the kill twice.
  checkonetime = false;
  reportKill(self);
}

bool DamageManager::takeHit(const platform::GameObject& object,
                            const std::vector<std::shared_ptr<const platform::AudioClip>>& sounds,
                            int32_t& hp, int32_t damage) {
  // Exactly 0 still passes: the hit sounds and lowers HP further, and only the armed flag decides
  // whether Dead runs.
  if (hp < 0) return false;
  if (!sounds.empty()) {
    // The upper bound is exclusive: three sounds give 0, 1 or 2.
    const int pick = platform::Random::range(0, static_cast<int>(sounds.size()));
    const auto& clip = sounds[static_cast<size_t>(pick)];
    if (clip) platform::AudioSource::playClipAtPoint(clip, object.transform().position());
  }
  // Since hp is at least 0 here, only negative damage can leave the 32-bit range: 100 minus
  // -2147483647 is held at 2147483647.
  const int64_t left = static_cast<int64_t>(hp) - damage;
  hp = static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
  return true;
}

void DamageManager::reportKill(platform::GameObject& object) {
  if (auto* checker = state::componentOnTagged<RocketColisionChecker>("controls"))
    checker->show_damgaecar(&object);
}
