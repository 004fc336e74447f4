#pragma once
// One barrel of a gatling: where its ray leaves from, its muzzle flash and its smoke.
#include <vector>

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

struct GunBarrel {
  platform::Transform* barrel = nullptr;       // the ray leaves along its forward axis
  platform::ParticleSystem* muzzle = nullptr;  // its object is switched on by the first shot
  platform::ParticleSystem* smoke = nullptr;   // loops while the gatling fires
  std::vector<platform::ParticleSystem*> shellsSubParticles;  // under muzzle, found on creation
};
