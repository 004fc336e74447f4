/*
 * Trails a target from behind: yaw and height ease toward the wanted values, while the horizontal
 * distance is applied in full every frame. The switch methods only replace the three follow
 * settings, so a new view shows from the next lateUpdate.
 */
#include "mission/SmoothFollow.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void SmoothFollow::CameraSwitch(platform::Transform* setcam, float setdistance, float setheight) {
  target = setcam;
  distance = setdistance;
  height = setheight;
}

void SmoothFollow::player_cams() { CameraSwitch(playercam, 0, 0); }

void SmoothFollow::player_cams1() { CameraSwitch(playercam1, 9, 3); }

void SmoothFollow::Truck_Cam_rotation() { CameraSwitch(truck_camrotation, 4.52f, 1.79f); }

void SmoothFollow::lateUpdate() {
  if (!target) return;
  using namespace platform;
  const float dt = Time::deltaTime;
  const float wantedYaw = target->eulerAngles().y + X;
  const float wantedHeight = target->position().y + height;

  Transform& self = transform();
  float currentYaw = self.eulerAngles().y;
  float currentHeight = self.position().y;
  // The clamp stops a long frame from overshooting: a damping of 3 over 0.5 s gives 1.5, cut to 1,
  // which lands exactly on the wanted yaw.
  currentYaw = math::lerpAngle(currentYaw, wantedYaw, math::clamp01(rotationDamping * dt));
  currentHeight = math::lerp(currentHeight, wantedHeight, math::clamp01(heightDamping * dt));

  Vector3 behind = math::euler(0, currentYaw, 0) * vec::forward;
  Vector3 position = target->position() - behind * distance;
  position.y = currentHeight;
  self.setPosition(position);
  self.lookAt(*target);
}
