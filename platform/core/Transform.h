#pragma once
// The pose of a GameObject: local position, rotation and scale under an optional parent, with
// the world pose computed on demand and cached until something above changes.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;
  void setLocalPosition(const Vector3& p);
  void setLocalRotation(const Quaternion& q);
  void setLocalScale(const Vector3& s);
  void setLocalEulerAngles(const Vector3& degrees);

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  Vector3 lossyScale() const;
  void setPosition(const Vector3& p);
  void setRotation(const Quaternion& q);
  void setEulerAngles(const Vector3& degrees);
  void setPositionAndRotation(const Vector3& p, const Quaternion& q);
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void setForward(const Vector3& direction);

  // Hierarchy. Re-parenting keeps the world pose unless told otherwise.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find(std::string_view name) const;     // direct child by name
  bool isChildOf(const Transform& ancestor) const;  // true for itself too
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // Movement.
  void translate(const Vector3& offset, Space space = Space::Self);
  void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void lookAt(const Vector3& target, const Vector3& worldUp = vec::up);
  void lookAt(const Transform& target, const Vector3& worldUp = vec::up);

  // Conversions between this transform's space and the world.
  Vector3 transformPoint(const Vector3& p) const;
  Vector3 inverseTransformPoint(const Vector3& p) const;
  Vector3 transformDirection(const Vector3& d) const;  // rotation only
  Vector3 inverseTransformDirection(const Vector3& d) const;
  Vector3 transformVector(const Vector3& v) const;  // rotation and scale
  Vector3 inverseTransformVector(const Vector3& v) const;

  // Set whenever the pose of this transform or of an ancestor changes; the physics layer reads
  // and clears it to tell poses written by game code from its own.
  bool hasChanged() const { return changed_; }
  void clearChanged() { changed_ = false; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void markDirty();
  void updateWorld() const;
  void detachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  mutable Vector3 worldPosition_{0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1};
  mutable bool dirty_ = false;
  bool changed_ = true;
};

}  // namespace platform
