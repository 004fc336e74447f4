/*
 * Turns drags of one named joystick into walk axes and a footstep loop, and holds the walk back
 * while the shared flight flag is set. The two events are linked by soundcheck: a move starts the
 * loop only while it is false, and stopping the footsteps clears it for the next drag.
 */
#include "player/JoyStickHandler.h"

#include "mission/RoboTransformControler_KP.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

namespace player {

void JoyStickHandler::update() {
  if (anim) anim->setBool("flymode", RoboTransformControler_KP::flymode);
}

void JoyStickHandler::OnJoystickMove(std::string_view joystickName, platform::Vector2 axes) {
  if (joystickName != "playerjoystick") return;
  if (RoboTransformControler_KP::flymode) {
    if (anim) anim->setBool("flymode", true);
    return;
  }
  if (anim) anim->setBool("flymode", false);
  // Move events repeat during a drag, so the flag keeps the clip from restarting at each one. It
  // is set even without an audio source.
  if (!soundcheck) {
    if (audio) {
      audio->setClip(footstepsound);
      audio->loop = true;
      audio->play();
      audio->volume = 0.1f;
    }
    soundcheck = true;
  }
  if (anim) {
    anim->setFloat("horizontal", axes.x);
    anim->setFloat("vertical", axes.y);
  }
}

void JoyStickHandler::OnJoystickMoveEnd(std::string_view joystickName, platform::Vector2 axes) {
  if (joystickName != "playerjoystick") {
    if (RoboTransformControler_KP::flymode && anim) anim->setBool("flymode", true);
    return;
  }
  if (RoboTransformControler_KP::flymode) {
    // A walk that turned into a take-off would otherwise keep its footsteps all through the flight.
    if (soundcheck && audio && audio->isPlaying() && audio->clip() == footstepsound)
      stopFootsteps();
    // The walk axes keep their last values here, since only a drag that ends on the ground writes
    // them.
    return;
  }
  if (anim) anim->setBool("flymode", false);
  if (soundcheck) stopFootsteps();
  if (anim) {
    anim->setFloat("horizontal", axes.x);
    anim->setFloat("vertical", axes.y);
  }
}

void JoyStickHandler::stopFootsteps() {
  if (audio) {
    audio->setClip(nullptr);
    audio->stop();
  }
  soundcheck = false;
}

}  // namespace player
