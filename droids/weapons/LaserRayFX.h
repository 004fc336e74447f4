#pragma once
// The ray of a laser while it runs: a line from the effect along its forward axis to whatever it
// meets (100 units when nothing), a tip particle and an impact effect at the end, colours and
// width over the run, and `damage` laser damage every `damageInterval` seconds to a health the
// ray rests on. An impact effect the ray leaves behind is stopped so that it clears itself; the
// ray takes it up again for its next hit while it is still there (an impact whose clean-up only
// deactivates it is made once per ray).
#include "droids/projectiles/ScriptedAnimation.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/physics/Physics.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

namespace platform {
class Collider;
class GameObject;
class Light;
class LineRenderer;
class ParticleSystem;
}  // namespace platform

class IHealth;

class LaserRayFX : public ScriptedAnimation {
 public:
  static constexpr float kMissLength = 100;  // how far the ray reaches when it meets nothing

  // Scene-set.
  platform::Gradient startColor;    // the ray's near end over the run
  platform::Gradient endColor;      // its far end
  platform::Curve lengthAnimation;  // scales the width over the run
  platform::ParticleSystem* laserTipParticle = nullptr;
  platform::Light* laserMainLight = nullptr;
  float width = 0.35f;
  float damage = 1;
  float damageInterval = 0.2f;     // seconds
  platform::Template hitTemplate;  // the impact effect

  double nextDamageTime = 0;
  platform::LineRenderer* lineRenderer = nullptr;  // found on the first enable
  platform::MaterialPtr material;                  // its private instance
  platform::Ref<platform::GameObject> hitEffect;   // the current impact effect
  platform::RaycastHit _hit;                       // the last ray hit

  IHealth* lastHealth() const;  // the health the ray rested on last, or none

  void UpdateRay();
  void HandleDamage(platform::Collider& body);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onRemoved() override;
  void UpdateAnimation(float t) override;

 private:
  void forgetHitEffect();
  // The impact effect the ray stopped last, started again at the new hit while it still exists;
  // none when its clean-up has removed it.
  platform::GameObject* reuseSpentEffect(const platform::Vector3& point,
                                         const platform::Quaternion& facing);

  platform::Ref<platform::GameObject> spentEffect_;  // stopped, not yet removed
  platform::Ref<platform::Component> lastHealthComponent_;
  IHealth* lastHealth_ = nullptr;
};
