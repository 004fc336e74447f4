#include "content/weapons/CombatLayers.h"

#include "platform/physics/Physics.h"

namespace content::layers {

void applyCollisionRules() {
  platform::Physics::ignoreLayerCollision(kPlayer, kPlayerProjectiles);
  platform::Physics::ignoreLayerCollision(kPlayerProjectiles, kPlayerProjectiles);
  platform::Physics::ignoreLayerCollision(kEnemies, kEnemyProjectiles);
  platform::Physics::ignoreLayerCollision(kEnemyProjectiles, kEnemyProjectiles);
  platform::Physics::ignoreLayerCollision(kWrecks, kPlayerProjectiles);
  platform::Physics::ignoreLayerCollision(kWrecks, kEnemyProjectiles);
}

}  // namespace content::layers
