/*
 * Connects the joystick on the same object to the moved target and to the class-wide events.
 * awake() installs two lambdas that capture this component, so the joystick's callbacks drive the
 * work and no update() is needed here. A move shifts and turns the target first and raises the
 * event after that, so subscribers find the target already in its new place.
 */
#include "packages/joystick/JoystickMover.h"

#include "packages/joystick/JoystickEvents.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace packages {

void JoystickMover::awake() {
  stick_ = getComponent<OnScreenJoystick>();
  if (OnScreenJoystick* stick = stick_.get()) {
    stick->onMove = [this](platform::Vector2 axes) { move(axes); };
    stick->onMoveEnd = [this](platform::Vector2 axes) { endMove(axes); };
  }
}

void JoystickMover::onDestroy() {
  // The joystick may outlive this component: its handlers must not call into it.
  if (OnScreenJoystick* stick = stick_.get()) {
    stick->onMove = nullptr;
    stick->onMoveEnd = nullptr;
  }
}

void JoystickMover::checkSetup(platform::SetupCheck& check) const {
  check.require(getComponent<OnScreenJoystick>(), "OnScreenJoystick");
}

void JoystickMover::move(platform::Vector2 axes) {
  const float dt = platform::Time::deltaTime;
  platform::Transform* moved = target ? target() : nullptr;
  // At a full push, a speed of 10 and a frame of 0.02 s, the target shifts 0.2 units. A null
  // target or a stopped clock skips the motion, but the event still goes out.
  if (moved && dt > 0) {
    const platform::Vector3 axis =
        verticalAxis == VerticalAxis::Z ? platform::vec::forward : platform::vec::up;
    const platform::Space space =
        verticalEffect == VerticalEffect::OwnFrame ? platform::Space::Self : platform::Space::World;
    moved->translate(axis * (axes.y * verticalSpeed * dt), space);
    moved->rotate(platform::vec::up, axes.x * turnSpeed * dt, platform::Space::World);
  }
  JoystickEvents::raise(JoystickEvents::Kind::Move, stick_->name(), axes);
}

void JoystickMover::endMove(platform::Vector2 axes) {
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, stick_->name(), axes);
}

}  // namespace packages
