#pragma once
// Keeps a whole droid switched off while the player is outside a sphere around it, so far-away
// droids cost nothing. Dormant, the body hangs inactive under the activator object; awake, the
// activator hangs under the body with its sphere 10 % larger, so a droid wakes at the authored
// radius and sleeps only beyond 1.1 times it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class GameObject;
class SphereCollider;
}  // namespace platform

class AIActivator : public platform::Component {
 public:
  inline static constexpr float kAwakeRadiusScale = 1.1f;

  bool IsDormant() const;  // the body hangs under the activator
  void Activate();
  void Deactivate();

  platform::GameObject* body() const { return targetCharacter.get(); }
  float authoredRadius() const { return activeRadius; }

  void onEnable() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

 private:
  // Filled when first enabled.
  platform::Ref<platform::GameObject> targetCharacter;  // the droid body
  platform::Ref<platform::SphereCollider> sphereCollider;
  float activeRadius = 0;  // the zone's radius as authored
  bool firstEnabled_ = false;
  inline static std::vector<platform::Collider*> overlaps_;  // shared scratch, no per-call growth
};
