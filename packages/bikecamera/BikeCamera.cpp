/*
 * Computes the camera pose from the bike's current one: flat heading first, then the eased
 * position, then a tilted up vector for the final lookAt.
 */
#include "packages/bikecamera/BikeCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace packages {

using platform::Vector3;

BikeCamera* BikeCamera::addDisabled(platform::GameObject& camera) {
  BikeCamera* chase = camera.addComponent<BikeCamera>();
  chase->setEnabled(false);
  return chase;
}

void BikeCamera::lateUpdate() {
  const platform::GameObject* bike = target.get();
  const float dt = platform::Time::deltaTime;
  if (!bike || !(dt > 0)) return;
  const platform::Transform& followed = bike->transform();
  Vector3 heading = followed.forward();
  heading.y = 0;
  // A bike pointing straight up or down has almost no flat heading, and normalizing that would
  // divide by nearly zero.
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : platform::vec::forward;
  const Vector3 wanted = followed.position() - heading * distance + platform::vec::up * height;
  platform::Transform& camera = transform();
  // The exponential makes easing independent of frame rate: at rate 5, one 0.1 s step or two of
  // 0.05 s both close about 39%.
  const float share = 1 - std::exp(-followRate * dt);
  camera.setPosition(glm::mix(camera.position(), wanted, share));
  // The bike's roll: its up's lean to its right.
  const Vector3 right{heading.z, 0, -heading.x};
  // Rounding can push the dot product just past 1, where asin gives NaN.
  const float roll = std::asin(glm::clamp(glm::dot(followed.up(), right), -1.0f, 1.0f));
  const Vector3 up = platform::math::rotate(
      platform::math::angleAxis(-roll * leanShare * platform::math::kRad2Deg, heading),
      platform::vec::up);
  camera.lookAt(followed.position() + platform::vec::up * lookHeight, up);
}

}  // namespace packages
