#pragma once
// Turns its object about world up by a horizontal finger drag inside the middle of the screen
// (a quarter of the width and height in from each edge): ten degrees per second for each pixel
// the pointer moved since the last frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace player {

class RotateController : public platform::Component {
 public:
  platform::Vector2 startPos{0};  // the pointer's position at the last frame of the drag, pixels

  void update() override;
};

}  // namespace player
