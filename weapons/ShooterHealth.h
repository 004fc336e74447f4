#pragma once
// The health of an enemy turret: when the player's hand strikes its trigger with the health bar
// empty, the turret dies and this component goes.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

class ShooterHealth : public platform::Component {
 public:
  platform::Ref<platform::GameObject> HealthBar;  // carries the bar's fill image

  void onTriggerEnter(platform::Collider& other) override;
  void EnemyHealth();
};
