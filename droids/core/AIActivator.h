#pragma once
// Keeps a whole droid switched off while the player is outside a sphere around it, so far-away
// droids cost nothing. Dormant, the body hangs inactive under the activator object; awake, the
// activator hangs under the body with its sphere 10 % larger, so a droid wakes at the authored
// radius and sleeps only beyond 1.1 times it.
//
// Awake, the sphere is a trigger volume whose exit puts the droid to sleep. Asleep, the sphere
// leaves the physics world (a thousand idle zones would cost every physics step a visit each)
// and the droid joins the sleepers: a grid of their zones that one of them checks against the
// player's volume once a frame, so the whole crowd costs one look at the cells near the player.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class GameObject;
class SphereCollider;
}  // namespace platform

class AIActivator : public platform::Component {
 public:
  inline static constexpr float kAwakeRadiusScale = 1.1f;
  inline static constexpr float kSleeperCell = 64;  // scene units per grid cell

  ~AIActivator() override;

  bool IsDormant() const;  // the body hangs under the activator
  void Activate();
  void Deactivate();

  platform::GameObject* body() const { return targetCharacter.get(); }
  float authoredRadius() const { return activeRadius; }
  static int sleeperCount() { return sleeperCount_; }

  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

 private:
  void joinSleepers();
  void leaveSleepers();
  void WatchSleepers();  // the once-a-frame check, run by one sleeper for all
  static bool touchesPlayer(const platform::Vector3& centre, float radius,
                            const platform::Bounds& player);

  // Filled when first enabled.
  platform::Ref<platform::GameObject> targetCharacter;  // the droid body
  platform::Ref<platform::SphereCollider> sphereCollider;
  float activeRadius = 0;  // the zone's radius as authored
  bool firstEnabled_ = false;

  // While asleep: the zone as it stood when the droid went to sleep.
  bool sleeping_ = false;
  platform::Vector3 sleepCentre_{0};
  float sleepRadius_ = 0;
  int64_t sleepCell_ = 0;

  inline static std::unordered_map<int64_t, std::vector<AIActivator*>> sleeperCells_;
  inline static int sleeperCount_ = 0;
  inline static float sleeperReach_ = 0;  // the largest sleeping radius seen
  inline static AIActivator* watcher_ = nullptr;
  // Scratch, kept between frames so that the check allocates nothing once grown.
  inline static std::vector<platform::Collider*> overlaps_;
  inline static std::vector<platform::GameObject*> players_;
  inline static std::vector<platform::Collider*> volumes_;
  inline static std::vector<AIActivator*> waking_;
};
