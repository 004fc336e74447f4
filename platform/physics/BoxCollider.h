#pragma once
// A box volume: `size` in the object's own axes, scaled by the object's scale.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  explicit BoxCollider(const Vector3& size) : Collider(Kind::Box), size_(size) {}

  const Vector3& size() const { return size_; }
  void setSize(const Vector3& size);

  // Half size in world units, scale applied.
  Vector3 scaledHalfExtents() const;
  Bounds bounds() const override;

 private:
  Vector3 size_{1};
};

}  // namespace platform
