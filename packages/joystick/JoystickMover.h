#pragma once
// The game side of an on-screen joystick, on the joystick's own object: while it is dragged it
// moves the object that `target` names (asked every frame, so re-pointing it at another object
// takes effect at once) and raises the class-wide JoystickEvents with the joystick's name.
// The vertical axis moves the object along its own Z or Y axis (OwnFrame) or the world's
// (World) at up to `verticalSpeed` units a second; the horizontal axis turns it about the world's
// up axis at up to `turnSpeed` degrees a second, pushing right turning clockwise seen from above.
// Both go by the frame's scaled delta: at time scale 0 nothing moves.
//
// It takes over the joystick's onMove and onMoveEnd handlers.
//
//   auto* mover = stick->gameObject().addComponent<JoystickMover>();
//   mover->target = [controller] { return controller->currentForm(); };
//   mover->verticalSpeed = 30;
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

namespace packages {

class OnScreenJoystick;

class JoystickMover : public platform::Component {
 public:
  enum class VerticalEffect { OwnFrame, World };
  enum class VerticalAxis { Z, Y };

  VerticalEffect verticalEffect = VerticalEffect::OwnFrame;
  VerticalAxis verticalAxis = VerticalAxis::Z;
  float verticalSpeed = 10;                      // units a second at a full push
  float turnSpeed = 90;                          // degrees a second at a full push
  std::function<platform::Transform*()> target;  // the object to move; none moves nothing

  void awake() override;
  void onDestroy() override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  void move(platform::Vector2 axes);
  void endMove(platform::Vector2 axes);

  platform::Ref<OnScreenJoystick> stick_;
};

}  // namespace packages
