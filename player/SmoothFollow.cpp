/*
 * Places its object behind a target in the late update, easing yaw and height separately while the
 * horizontal distance is applied in full. CameraSwitch changes only the target and the offsets, so
 * the next lateUpdate eases yaw and height from where the camera then stands.
 */
#include "player/SmoothFollow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/FollowCameraGuard.h"

namespace player {

void SmoothFollow::CameraSwitch(platform::Transform* setcam, float setdistance, float setheight) {
  // A null transform clears the target, and lateUpdate then leaves the camera where it is.
  target = setcam ? &setcam->gameObject() : nullptr;
  distance = setdistance;
  height = setheight;
}

void SmoothFollow::player_cams() { CameraSwitch(playercam, 0, 0); }

void SmoothFollow::player_cams1() { CameraSwitch(playercam1, 9, 3); }

void SmoothFollow::Truck_Cam_rotation() { CameraSwitch(truck_camrotation, 4.52f, 1.79f); }

platform::Transform* SmoothFollow::targetTransform() const {
  platform::GameObject* object = target.get();
  return object ? &object->transform() : nullptr;
}

void SmoothFollow::lateUpdate() {
  platform::Transform* followed = targetTransform();
  if (!followed) return;
  using namespace platform;
  const float dt = Time::deltaTime;
  const float wantedYaw = followed->eulerAngles().y + X;
  const float wantedHeight = followed->position().y + height;

  Transform& self = transform();
  float currentYaw = self.eulerAngles().y;
  float currentHeight = self.position().y;
  // Angles blend the shorter way round, so 350 to 10 passes through 0. Clamping the share to 1
  // keeps a long frame from overshooting.
  currentYaw = math::lerpAngle(currentYaw, wantedYaw, math::clamp01(rotationDamping * dt));
  currentHeight = math::lerp(currentHeight, wantedHeight, math::clamp01(heightDamping * dt));

  Vector3 behind = math::euler(0, currentYaw, 0) * vec::forward;
  Vector3 position = followed->position() - behind * distance;
  position.y = currentHeight;
  self.setPosition(position);
  self.lookAt(*followed);
  // The guard comes last because it starts from the position just set.
  if (FollowCameraGuard* g = guard.get()) g->keepInView(*followed, dt);
}

}  // namespace player
