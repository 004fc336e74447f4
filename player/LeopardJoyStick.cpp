#include "player/LeopardJoyStick.h"

#include "mission/RoboTransformControler_KP.h"
#include "platform/anim/Animator.h"

namespace player {

// Move events come every frame of a drag: a state already playing goes on instead of restarting.
void LeopardJoyStick::OnJoystickMove(std::string_view joystickName, platform::Vector2) {
  if (joystickName != "player2joystick" || RoboTransformControler_KP::flymode) return;
  if (anim) anim->playUnlessCurrent("run");
}

void LeopardJoyStick::OnJoystickMoveEnd(std::string_view joystickName, platform::Vector2) {
  if (joystickName != "player2joystick" || RoboTransformControler_KP::flymode) return;
  if (anim) anim->playUnlessCurrent("idle");
}

}  // namespace player
