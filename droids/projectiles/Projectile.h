#pragma once
// A droid's projectile, handed out by a launcher's pool: activating it launches it; it flies
// straight, stops at the first solid volume it touches after its first unit of flight (or bursts
// in the air at the end of its life or distance), leaves an explosion and waits for its trail to
// die before it deactivates, which hands it back to its pool. It removes no hit points itself.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace platform {
class Collider;
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace platform

class Projectile : public platform::Component {
 public:
  // An exploding projectile whose trail never deactivates goes back to its pool after this long.
  static constexpr double kLongestExplosion = 5;

  // Scene-set.
  float speed = 10;                      // units per second
  float lifeTime = 0.5f;                 // seconds until it bursts in the air
  float dist = 10000;                    // units until it bursts in the air
  float radius = 1;                      // contact sphere radius, and length of the impact ray
  uint32_t ignoreLayers = 0;             // layers that neither stop nor are hit
  platform::Template explosionTemplate;  // made at the end of the flight
  platform::Ref<platform::GameObject> particleEffect;  // the trail, a child with looping effects

  // Flight state.
  double spawnTime = 0;                   // game-clock time of the last launch
  float lifeDistance = 0;                 // distance flown since then
  bool collided = false;                  // it has hit something or is exploding
  platform::Ref<platform::Collider> hit;  // what it hit
  std::vector<platform::Ref<platform::ParticleSystem>> particles;  // the trail's effects

  void awake() override;     // finds the renderer and the trail's particle effects
  void onEnable() override;  // every activation launches it
  void update() override;    // the flight
  void checkSetup(platform::SetupCheck& check) const override;

  void HandleCollision();
  platform::Sequence Explode();

 protected:
  virtual void Launch();
  virtual void Move();  // one step of flight

  platform::Renderer* renderer_ = nullptr;
};
