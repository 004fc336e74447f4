#pragma once
// The static turret's rest: it powers down when enabled and eases its head back to where it
// looked when the droid was made. It never ends by itself.
#include "droids/core/AIBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class SetupCheck;
}

class StaticReturnController : public AIBehaviour {
 public:
  float rotationSpeed = 1;  // lerp factor per second
  platform::Ref<platform::GameObject> head;
  platform::Quaternion defaultRotation =
      platform::math::identity();  // the head's local rotation at creation

  void awake() override;
  void onEnable() override;
  void update() override;
  void checkSetup(platform::SetupCheck& check) const override;
};
