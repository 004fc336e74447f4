/*
 * Reduces a touch area or the primary pointer to one record of press, hold and lift, then turns
 * the object by the horizontal change since the last stored position. Call pointer() once per
 * frame, as update does: with an area set, it compares against the held state of the previous call
 * and then replaces it.
 */
#include "player/RotateController.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace player {

RotateController::Pointer RotateController::pointer() {
  using platform::Input;
  if (dragArea == platform::Ref<platform::Button>())
    return {Input::pointerDown(), Input::pointerHeld(), Input::pointerUp(),
            Input::pointerPosition()};
  // A hidden or removed area holds no finger; one that let go since the last frame went up
  // where its finger was last.
  const platform::Button* area = dragArea.get();
  const bool held = area && area->isActiveAndEnabled() && area->isHeld();
  if (held) areaFinger_ = area->heldAt();
  // Down and up are changes between two frames: not held then held gives down, held then not held
  // gives up.
  const Pointer p{held && !areaHeld_, held, !held && areaHeld_, areaFinger_};
  areaHeld_ = held;
  return p;
}

void RotateController::update() {
  using platform::Input;
  const int width = Input::screenWidth();
  const int height = Input::screenHeight();
  // On a screen 1920 pixels wide the inner band runs from 480 to 1440, both ends excluded.
  const int mx = width / 4;
  const int my = height / 4;
  const Pointer pointer = this->pointer();
  const platform::Vector2 p = pointer.position;
  const bool inside = mx < p.x && p.x < static_cast<float>(width - mx) && my < p.y &&
                      p.y < static_cast<float>(height - my);
  float d = 0;
  if (pointer.down && inside) {
    std::ostringstream line;
    line << ' ' << p.x;
    platform::Log::line(line.str());
    startPos = p;
  } else if (pointer.held && inside) {
    d = p.x - startPos.x;
    startPos = p;
  } else if (pointer.up && inside) {
    startPos = platform::Vector2(0);
  }
  // A move of 12 pixels in a frame of 0.02 seconds turns the object 12 * 0.02 * 10 = 2.4 degrees.
  transform().rotate(platform::vec::up, d * platform::Time::deltaTime * 10, platform::Space::World);
}

}  // namespace player
