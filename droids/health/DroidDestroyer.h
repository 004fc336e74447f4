#pragma once
// Carried by a droid's debris: it takes over the dead droid's pose, part by part, and its
// motion, then burns away. A second after it appears the debris falls free and chars; once
// charred it loses its marked parts, shows its burn effects, stops simulating and fades out over
// four seconds, and a second later it is gone. The player driving out of its trigger volume
// removes it at once.
#include <vector>

#include "droids/health/MaterialSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class DroidDestroyer : public platform::Component {
 public:
  platform::Ref<platform::Rigidbody> _rigidbody;  // the debris' own, found on first use
  platform::Ref<platform::GameObject> effect;     // fire and smoke, on when burning starts
  std::vector<platform::Ref<platform::GameObject>> partsToDestroy;  // hidden once charred
  std::vector<platform::Ref<platform::GameObject>> burnEffects;     // shown once charred
  bool deactivateOnly = false;  // at the end, deactivate instead of removing
  float destructionSpeed = 1;   // "_BurnLevel" gained per second; must be above 0
  bool addTorque = false;       // a random spin instead of the droid's
  float torqueScale = 1;
  platform::ForceMode mode = platform::ForceMode::Force;  // how that spin is applied
  platform::MaterialPtr burnMaterial;                     // the fading look, copied per slot
  platform::MaterialPtr material;                         // the burning copy, from burn start

  platform::Rigidbody* rigidbody();

  // Replaces the droid `target` by this debris: takes over its poses and motion, switches the
  // droid off and removes it, and switches the debris on.
  void SetTarget(platform::Transform& target);
  // Puts every part of `ragdoll` (inactive ones too, in hierarchy order) where the first
  // namesake in `target` is, in the world; parts without a namesake stay put.
  static void AlignToTransform(platform::Transform& target, platform::Transform& ragdoll);

  void start() override;
  void onTriggerExit(platform::Collider& other) override;
  void checkSetup(platform::SetupCheck& check) const override;

 protected:
  platform::Sequence BreakApart();

 private:
  MaterialSlots burning_;
};
