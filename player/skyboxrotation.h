#pragma once
// Turns the sky: its "_Rotation" is the game clock times `speed`, an absolute angle, so the sky
// turns at `speed` degrees per second from the start of play whatever the frame rate.
#include "platform/core/Component.h"

namespace player {

class skyboxrotation : public platform::Component {
 public:
  float speed = 0;  // degrees per second
  void update() override;
};

}  // namespace player
