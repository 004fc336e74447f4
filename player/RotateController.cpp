#include "player/RotateController.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace player {

void RotateController::update() {
  using platform::Input;
  const int width = Input::screenWidth();
  const int height = Input::screenHeight();
  const int mx = width / 4;
  const int my = height / 4;
  const platform::Vector2 p = Input::pointerPosition();
  const bool inside = mx < p.x && p.x < static_cast<float>(width - mx) && my < p.y &&
                      p.y < static_cast<float>(height - my);
  float d = 0;
  if (Input::pointerDown() && inside) {
    std::ostringstream line;
    line << ' ' << p.x;
    platform::Log::line(line.str());
    startPos = p;
  } else if (Input::pointerHeld() && inside) {
    d = p.x - startPos.x;
    startPos = p;
  } else if (Input::pointerUp() && inside) {
    startPos = platform::Vector2(0);
  }
  transform().rotate(platform::vec::up, d * platform::Time::deltaTime * 10, platform::Space::World);
}

}  // namespace player
