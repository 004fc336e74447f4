#pragma once
// Keeps a whole droid switched off while the player is outside a sphere around it, so far-away
// droids cost nothing. Dormant, the body hangs inactive under the activator object; awake, the
// activator hangs under the body with its sphere 10 % larger, so a droid wakes at the authored
// radius and sleeps only beyond 1.1 times it.
//
// Awake, the sphere is a trigger volume whose exit puts the droid to sleep. Asleep, the sphere
// leaves the physics world (a thousand idle zones would cost every physics step a visit each)
// and the droid joins the sleepers: a grid of their zones that one of them checks against the
// player's volumes once a frame. A look at the cells near the player also notes how far the
// player may move before any zone could touch it; until it has, a frame costs one comparison.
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
  // Whether every player volume of the last look still runs, nearer to where it was than its
  // clearance.
  static bool playerStaysClear();
  // How far a zone is from touching the player's volume (zero or less: it touches).
  static float gapToPlayer(const platform::Vector3& centre, float radius,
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

  // The player's volumes at the last look, each with its object's position then and how far
  // it may move from there before a sleeping zone could touch it; frames in between only
  // check the distance moved.
  struct WatchedVolume {
    platform::Ref<platform::Collider> volume;
    platform::Vector3 anchor{0};
    float clearance = 0;
  };
  static constexpr int kLookAroundEvery = 60;  // frames; also finds a player added beside one
  inline static std::vector<WatchedVolume> watched_;
  inline static bool lookAgain_ = true;
  inline static int looksSinceFull_ = 0;
  // Scratch, kept between frames so that the check allocates nothing once grown.
  inline static std::vector<platform::Collider*> overlaps_;
  inline static std::vector<platform::GameObject*> players_;
  inline static std::vector<platform::Collider*> volumes_;
  inline static std::vector<AIActivator*> waking_;
};
