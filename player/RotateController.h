#pragma once
// Turns its object about world up by a horizontal finger drag inside the middle of the screen
// (a quarter of the width and height in from each edge): ten degrees per second for each pixel
// the pointer moved since the last frame.
//
// The pointer is the finger (or the mouse) holding `dragArea`, the scene's touch-steering area,
// while that area is shown: its press, drag and lift are this controller's pointer going down,
// being held and going up. Without an area it follows the primary pointer wherever it is.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace player {

class RotateController : public platform::Component {
 public:
  platform::Vector2 startPos{0};  // the pointer's position at the last frame of the drag, pixels
  platform::Ref<platform::Button> dragArea;  // set by the scene; none: the primary pointer

  void update() override;

 private:
  struct Pointer {
    bool down = false, held = false, up = false;  // went down, is held, went up this frame
    platform::Vector2 position{0};
  };
  Pointer pointer();

  bool areaHeld_ = false;            // a finger held the area at the last frame
  platform::Vector2 areaFinger_{0};  // where that finger was
};

}  // namespace player
