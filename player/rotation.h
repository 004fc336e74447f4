#pragma once
// A prop (the tail rotor, the propeller) that spins about its own x axis.
#include "platform/core/Component.h"

namespace player {

class rotation : public platform::Component {
 public:
  int speed = 50;  // degrees per second
  void update() override;
};

}  // namespace player
