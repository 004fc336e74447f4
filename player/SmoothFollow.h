#pragma once
// The follow camera of the main camera object: after every frame it swings behind its target at
// `distance`, `height` above it, easing the yaw and the height. The intro, the form changes and
// flight re-point it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

namespace player {

class FollowCameraGuard;

class SmoothFollow : public platform::Component {
 public:
  // What the camera follows: the object of the transform it was pointed at. A Ref, so a form
  // removed while followed leaves the camera standing instead of dangling.
  platform::Ref<platform::GameObject> target;
  float distance = 5;          // horizontal distance behind the target
  float height = 2;            // height above the target
  float heightDamping = 3;     // per second
  float rotationDamping = 50;  // per second
  float X = 0;                 // yaw offset, degrees
  platform::Transform* truck_camrotation = nullptr;
  platform::Transform* playercam = nullptr;
  platform::Transform* playercam1 = nullptr;
  // Optional: keeps walls out from between the camera and the target after each step.
  platform::Ref<FollowCameraGuard> guard;

  void CameraSwitch(platform::Transform* setcam, float setdistance, float setheight);
  void player_cams();
  void player_cams1();
  void Truck_Cam_rotation();

  platform::Transform* targetTransform() const;  // null without a (live) target

  void lateUpdate() override;  // the follow step
};

}  // namespace player
