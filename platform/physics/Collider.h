#pragma once
// Base of every collision volume. A volume belongs to the nearest running Rigidbody on its object
// or an ancestor (its attached body) and moves with it; without one it is static scenery. A
// trigger volume reports entries and exits instead of stopping things. Volumes join the physics
// world when they become active and enabled and leave it when they stop being so.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
struct WorldState;
}  // namespace physics_detail

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule, Mesh };

  ~Collider() override;

  Kind kind() const { return kind_; }

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);

  // How much the volume grips what slides on it: Bullet multiplies the two sides' values. A body
  // made of several volumes grips with the highest of theirs.
  float friction() const { return friction_; }
  void setFriction(float friction);

  // Offset of the volume's centre in its object's own axes (not used by mesh volumes).
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);

  // The body this volume moves with, or none for static scenery.
  Rigidbody* attachedRigidbody() const;

  // Axis-aligned world box around the volume, from its current pose.
  virtual Bounds bounds() const = 0;

  // Closest point of the volume's world bounds to `point` (the point itself when inside).
  Vector3 closestPointOnBounds(const Vector3& point) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Collider(Kind kind) : kind_(kind) {}
  void shapeChanged();  // a size changed: the world rebuilds the volume

  // World pose of the volume's centre (translation and rotation; scale is in the size).
  Vector3 worldCenter() const;

 private:
  friend struct physics_detail::WorldState;
  friend class Physics;

  Kind kind_;
  bool isTrigger_ = false;
  float friction_ = 0.5f;
  Vector3 center_{0};
  physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace platform
