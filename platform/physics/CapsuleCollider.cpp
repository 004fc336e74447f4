/*
 * Describes the capsule as a segment with round caps, scaled by the transform at the time of the
 * call, and derives its bounds from the two.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

float CapsuleCollider::scaledRadius() const {
  Vector3 s = glm::abs(transform().lossyScale());
  // The constructor stores the direction unchecked, so the readers clamp it too.
  int axis = std::clamp(direction_, 0, 2);
  float across = 0;
  // The caps stay round under uneven scale, so the larger of the two cross scales counts.
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, s[i]);
  return std::fabs(radius_) * across;
}

float CapsuleCollider::scaledSegmentLength() const {
  Vector3 s = glm::abs(transform().lossyScale());
  float length = std::fabs(height_) * s[std::clamp(direction_, 0, 2)];
  // Height 2 and radius 0.5 leave a segment of 1; a height below the diameter leaves 0, a sphere.
  return std::max(0.0f, length - 2.0f * scaledRadius());
}

Bounds CapsuleCollider::bounds() const {
  Vector3 axis(0);
  axis[std::clamp(direction_, 0, 2)] = 1;
  Vector3 along = glm::abs(transform().rotation() * axis) * (scaledSegmentLength() * 0.5f);
  return Bounds{worldCenter(), along + Vector3(scaledRadius())};
}

}  // namespace platform
