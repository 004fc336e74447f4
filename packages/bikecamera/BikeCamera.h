#pragma once
// The bike's chase camera, a behaviour on the main camera object beside the follow camera: it
// keeps the camera `distance` behind the bike (along its heading, laid flat) and `height` above
// it, easing there at `followRate`, looks at a point `lookHeight` above the bike and leans with
// it by `leanShare` of the bike's roll. It goes by scaled time, so a paused game holds it still.
// It is added disabled; the follow camera takes over whenever the form changes, and the game
// only ever switches this one off.
//
//   BikeCamera* chase = BikeCamera::addDisabled(*camera);
//   chase->target = bike;
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace packages {

class BikeCamera : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  float distance = 6;
  float height = 2.5f;
  float lookHeight = 1;
  float followRate = 5;  // per second: the share of the way closed each second
  float leanShare = 0.5f;

  // Adds a disabled one to `camera` (its hooks do not run until it is enabled).
  static BikeCamera* addDisabled(platform::GameObject& camera);

  void lateUpdate() override;
};

}  // namespace packages
