#pragma once
// The static turret's attack: it powers up each time it is enabled, then turns its head toward
// the player within its allowed arc and fires whenever its weapon's range test passes.
#include "droids/core/AIBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class SetupCheck;
}

class StaticAttackController : public AIBehaviour {
 public:
  bool lockVerticalRotation = true;  // aim in the horizontal plane only
  float rotationSpeed = 1;           // lerp factor per second
  float rotationAngle = 360;         // degrees of arc around the droid's own facing
  platform::Ref<platform::GameObject> head;

  void onEnable() override;
  void update() override;
  void checkSetup(platform::SetupCheck& check) const override;
};
