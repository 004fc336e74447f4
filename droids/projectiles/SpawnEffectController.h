#pragma once
// A glowing arrival effect that releases one object: its meshes share one private material whose
// colour follows `glowIntensity` over the run, and once the run passes `spawnTime` it makes a
// copy of `spawn` at `spawnPoint` (its own pose when that is unset). One effect releases at most
// one object, however often it loops or is enabled again.
#include "droids/projectiles/ScriptedAnimation.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class SpawnEffectController : public ScriptedAnimation {
 public:
  // Scene-set.
  platform::Gradient glowIntensity;           // colour over the normalised time
  platform::Template spawn;                   // what the effect releases
  platform::Transform* spawnPoint = nullptr;  // where; none: the effect's own pose
  float spawnTime = 1;                        // normalised time of the release

  platform::MaterialPtr material;                // the private instance its meshes share
  platform::Ref<platform::GameObject> _spawned;  // the object it made, or none

  platform::GameObject* spawned() const { return _spawned.get(); }

 protected:
  void onCreated() override;
  void onRemoved() override;
  void UpdateAnimation(float t) override;

 private:
  bool released_ = false;  // `_spawned` alone would forget a release once that object is gone
};
