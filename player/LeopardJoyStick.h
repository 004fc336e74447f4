#pragma once
// On the leopard: its animation runs while "player2joystick" is dragged and idles when it is
// let go, except in flight. Its footstep fields are never used: `soundcheck` is never cleared.
#include "player/JoystickFormHandler.h"

namespace player {

class LeopardJoyStick : public JoystickFormHandler {
 public:
  void OnJoystickMove(std::string_view joystickName, platform::Vector2 axes) override;
  void OnJoystickMoveEnd(std::string_view joystickName, platform::Vector2 axes) override;
};

}  // namespace player
