#pragma once
// A sphere volume. Its radius may change while it is in the world (activation zones grow and
// shrink); the largest axis of the object's scale scales it.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  explicit SphereCollider(float radius) : Collider(Kind::Sphere), radius_(radius) {}

  float radius() const { return radius_; }
  void setRadius(float radius);

  float scaledRadius() const;
  Bounds bounds() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
