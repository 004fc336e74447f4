#pragma once
// On a form whose animation takes the movement joystick's axes: "horizontal" and "vertical"
// follow the drag of "playerjoystick", "flymode" follows flight, and the footstep loop plays
// while the form walks. The first drag after the component is enabled plays no footsteps.
#include "player/JoystickFormHandler.h"

namespace player {

class JoyStickHandler : public JoystickFormHandler {
 public:
  void update() override;  // "flymode" from the shared flag

  void OnJoystickMove(std::string_view joystickName, platform::Vector2 axes) override;
  void OnJoystickMoveEnd(std::string_view joystickName, platform::Vector2 axes) override;

 private:
  void stopFootsteps();
};

}  // namespace player
