/*
 * Sizes a sphere volume from its radius and object scale, and reports radius changes to the world.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void SphereCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

float SphereCollider::scaledRadius() const {
  Vector3 s = glm::abs(transform().lossyScale());
  // Signs are dropped: radius 0.5 with scale (1, -3, 2) gives 1.5.
  return std::fabs(radius_) * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::bounds() const { return Bounds{worldCenter(), Vector3(scaledRadius())}; }

}  // namespace platform
