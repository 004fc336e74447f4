#pragma once
// A prop (the main rotor) that spins the other way round its own y axis.
#include "platform/core/Component.h"

namespace player {

class rotation1 : public platform::Component {
 public:
  int speed = 50;  // degrees per second
  void update() override;
};

}  // namespace player
