#include "content/weapons/CombatLayers.h"

#include "platform/physics/Physics.h"

namespace content::layers {

static_assert(kZones == platform::Physics::IgnoreRaycastLayer, "zones are skipped by ray casts");

void applyCollisionRules() {
  platform::Physics::ignoreLayerCollision(kPlayer, kPlayerProjectiles);
  platform::Physics::ignoreLayerCollision(kPlayerProjectiles, kPlayerProjectiles);
  platform::Physics::ignoreLayerCollision(kEnemies, kEnemyProjectiles);
  platform::Physics::ignoreLayerCollision(kEnemyProjectiles, kEnemyProjectiles);
  platform::Physics::ignoreLayerCollision(kWrecks, kPlayerProjectiles);
  platform::Physics::ignoreLayerCollision(kWrecks, kEnemyProjectiles);
  // The droids' zones (detection, waking, a wreck's reach) listen for the player alone: on every
  // layer a hundred droids would hear each other's zones tens of thousands of times a frame.
  for (int layer = 0; layer < platform::Physics::kLayerCount; ++layer)
    if (layer != kPlayer) platform::Physics::ignoreLayerCollision(kZones, layer);
}

}  // namespace content::layers
