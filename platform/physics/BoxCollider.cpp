/*
 * Works out the box's world size and its axis-aligned bounds from the transform at the time of the
 * call.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace platform {

void BoxCollider::setSize(const Vector3& size) {
  size_ = size;
  shapeChanged();
}

Vector3 BoxCollider::scaledHalfExtents() const {
  // The absolute value keeps the extents positive under a mirroring scale.
  return glm::abs(size_ * transform().lossyScale()) * 0.5f;
}

Bounds BoxCollider::bounds() const {
  glm::mat3 r = glm::mat3_cast(transform().rotation());
  Vector3 half = scaledHalfExtents();
  Vector3 extents(0);
  // Adds up how far each turned axis reaches: half extents of 1 turned 45 degrees about Y reach
  // about 1.41 along X and Z.
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(r[axis]) * half[axis];
  return Bounds{worldCenter(), extents};
}

}  // namespace platform
