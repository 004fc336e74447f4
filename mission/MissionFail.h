#pragma once
// A trigger volume that fails the mission when the player enters it.
#include "platform/core/Component.h"

class MissionFail : public platform::Component {
 public:
  void onTriggerEnter(platform::Collider& other) override;
};
