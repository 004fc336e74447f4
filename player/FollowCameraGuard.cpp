#include "player/FollowCameraGuard.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace player {
namespace {

// Where the view is looked along from: a little above the form's root, clear of the road.
constexpr float kEyeAbove = 1.0f;

}  // namespace

void FollowCameraGuard::keepInView(const platform::Transform& followed, float dt) {
  using platform::Vector3;
  platform::Transform& camera = transform();
  const Vector3 eye = followed.position() + Vector3(0, kEyeAbove, 0);
  const Vector3 wanted = camera.position();  // where the follow step put the camera
  const Vector3 offset(wanted.x - eye.x, 0, wanted.z - eye.z);
  const float across = glm::length(offset);
  if (!(across > 0.01f)) {
    reach_ = 1;
    return;
  }
  // The share of the offset that is clear: the nearest blocking hit along the line to the camera.
  const Vector3 line = wanted - eye;
  const float length = glm::length(line);
  float clear = 1;
  platform::Physics::raycastAll(eye, line / length, hits_, length, blockingLayers,
                                platform::QueryTriggerInteraction::Ignore);
  for (const platform::RaycastHit& h : hits_) {
    const platform::Transform* t = h.transform();
    if (t && (t->isChildOf(followed) || t->gameObject().name() == lookedThrough)) continue;
    clear = std::max(0.0f, (h.distance - margin) / length);
    break;
  }
  // In at once, out at the easing rate, the last millimetres at once.
  if (clear < reach_) {
    reach_ = clear;
  } else {
    reach_ += (1 - reach_) * std::clamp(easeOut * dt, 0.0f, 1.0f);
    if ((1 - reach_) * across < 1e-3f) reach_ = 1;
    reach_ = std::min(reach_, clear);
  }
  if (reach_ >= 1) return;
  camera.setPosition({eye.x + offset.x * reach_, wanted.y, eye.z + offset.z * reach_});
  camera.lookAt(followed);
}

}  // namespace player
