/*
 * Ties two joystick subscriptions to the component's enabled state and passes their events to the
 * derived class's handlers. The callbacks hold a bare this pointer, so both subscriptions have to
 * end before the object is gone.
 */
#include "player/JoystickFormHandler.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace player {

using packages::JoystickEvents;

void JoystickFormHandler::onEnable() {
  if (!firstEnabled_) {
    firstEnabled_ = true;
    anim = getComponent<platform::Animator>();
    soundcheck = true;
  }
  // A handle other than zero counts as subscribed, so a repeated enable adds no second callback.
  if (!moves_) {
    moves_ = JoystickEvents::subscribe(
        JoystickEvents::Kind::Move,
        [this](std::string_view name, platform::Vector2 axes) { OnJoystickMove(name, axes); });
  }
  if (!moveEnds_) {
    moveEnds_ = JoystickEvents::subscribe(
        JoystickEvents::Kind::MoveEnd,
        [this](std::string_view name, platform::Vector2 axes) { OnJoystickMoveEnd(name, axes); });
  }
}

void JoystickFormHandler::onDisable() { unsubscribe(); }

void JoystickFormHandler::onDestroy() { unsubscribe(); }

void JoystickFormHandler::unsubscribe() {
  JoystickEvents::unsubscribe(moves_);
  JoystickEvents::unsubscribe(moveEnds_);
}

}  // namespace player
