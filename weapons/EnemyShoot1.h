#pragma once
// An enemy turret: every frame it turns to face the first of its three targets, in order of
// preference, that is active and within 40 units (a full 3D turn); with none it keeps its
// orientation. A target that is unset or gone is passed over. Die removes its gun at once and
// the turret 5 seconds later.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

class EnemyShoot1 : public platform::Component {
 public:
  static constexpr float kTargetRange = 40;  // scene units, exclusive
  static constexpr float kRemovalDelay = 5;  // seconds from Die to the turret's removal

  std::array<platform::Ref<platform::GameObject>, 3> Target;  // in order of preference
  platform::Ref<platform::GameObject> shoot;                  // removed at once on death

  void update() override;
  void Die();
};
