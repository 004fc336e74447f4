#pragma once
// A capsule volume: `height` is the whole length, caps included, along the axis `direction`
// (0 = X, 1 = Y, 2 = Z) of the object's own axes.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  CapsuleCollider(float radius, float height, int direction = 1)
      : Collider(Kind::Capsule), radius_(radius), height_(height), direction_(direction) {}

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);

  // Scale applied: the cap radius and the distance between the two cap centres.
  float scaledRadius() const;
  float scaledSegmentLength() const;
  Bounds bounds() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
