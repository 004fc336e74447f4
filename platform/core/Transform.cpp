/*
 * Keeps each object's pose as local values and works out the world pose lazily. Writers change the
 * local fields, with world setters first converting through the parent, and then call markDirty,
 * which flags the whole subtree. World readers go through updateWorld, which refreshes the cache
 * from the topmost dirty ancestor down. A dirty transform has only dirty descendants, so a clean
 * one can return its cache. parent_ and the parent's children_ mirror each other and must change
 * together.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

void Transform::markDirty() {
  dirty_ = true;
  changed_ = true;
  // Children that are already dirty are visited too: clearChanged may have reset their changed_
  // while dirty_ stayed set.
  for (Transform* child : children_) child->markDirty();
}

void Transform::updateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent must be current first. With a parent at x = 10, scale 2 and no rotation, a local
    // x of 3 gives 10 + 2 * 3 = 16.
    parent_->updateWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

Vector3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
  // Normalising here keeps rounding errors from piling up when rotate multiplies onto the stored
  // value again and again.
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  markDirty();
}

void Transform::setLocalEulerAngles(const Vector3& degrees) {
  setLocalRotation(math::euler(degrees));
}

Vector3 Transform::position() const {
  updateWorld();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  updateWorld();
  return worldRotation_;
}

Vector3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }

Vector3 Transform::lossyScale() const {
  updateWorld();
  return worldScale_;
}

void Transform::setPosition(const Vector3& p) {
  // Inverts the sum in updateWorld: under an unrotated parent at x = 10 with scale 2, world x 16
  // becomes (16 - 10) / 2 = 3.
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const Vector3& degrees) { setRotation(math::euler(degrees)); }

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Writes both fields directly so that the subtree is walked once, not twice as with the two
  // separate setters.
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  markDirty();
}

Matrix4 Transform::localToWorldMatrix() const {
  updateWorld();
  return math::trs(worldPosition_, worldRotation_, worldScale_);
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::forward() const { return rotation() * vec::forward; }
Vector3 Transform::right() const { return rotation() * vec::right; }
Vector3 Transform::up() const { return rotation() * vec::up; }

void Transform::setForward(const Vector3& direction) {
  setRotation(math::lookRotation(direction, vec::up));
}

// Changes only the two links; the caller sees to the scene's root list and to markDirty.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  GameObject& object = *gameObject_;
  if (object.removing_ || (parent && parent->gameObject_->removing_)) {
    // Its removal hooks have run (or are running): it can neither leave nor take in objects.
    Log::line("cannot move " + object.path() + ": it or its new parent is being removed");
    return;
  }
  // Read while the old parent is still linked; a dirty cache refreshed later would be computed
  // from the new one.
  Vector3 p = position();
  Quaternion q = rotation();
  Vector3 s = lossyScale();

  Scene& oldScene = object.scene();
  // Noted before detachFromParent, which leaves parent_ null either way.
  bool wasRoot = parent_ == nullptr;
  detachFromParent();
  if (wasRoot) oldScene.removeRoot(&object);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    Scene& newScene = parent->gameObject().scene();
    if (&newScene != &oldScene) object.moveToScene(newScene);
  } else {
    oldScene.addRoot(&object);
  }

  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->inverseTransformPoint(p);
      localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * q);
      Vector3 ps = parent->lossyScale();
      // Divides out the new parent's scale: world 6 under 2 is stored as 3. Where the parent has
      // 0, the world value is stored undivided.
      localScale_ = Vector3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                            ps.z != 0 ? s.z / ps.z : s.z);
    } else {
      localPosition_ = p;
      localRotation_ = q;
      localScale_ = s;
    }
  }
  // Needed even when the local pose was kept, because the same local values can now give another
  // world pose.
  markDirty();
  object.refreshDestroyed();
  object.refreshActiveInHierarchy();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) {
    const auto& roots = gameObject_->scene().roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so index is the final place: in A, B, C, moving A to 2 gives B, C,
  // A, and so does 99.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::translate(const Vector3& offset, Space space) {
  // The offset is turned but not scaled, so its length stays in world units.
  if (space == Space::Self)
    setPosition(position() + transformDirection(offset));
  else
    setPosition(position() + offset);
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion delta = math::euler(eulerDegrees);
  // Multiplying delta on the right turns about the object's own axes, on the left about the
  // world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

void Transform::rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion delta = math::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion delta = math::angleAxis(degrees, axis);
  // Turns the offset from point, then adds it back: 180 degrees about y around x = 5 carries x = 7
  // to x = 3.
  Vector3 p = point + delta * (position() - point);
  setPositionAndRotation(p, delta * rotation());
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 direction = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(math::lookRotation(direction, worldUp));
}

void Transform::lookAt(const Transform& target, const Vector3& worldUp) {
  lookAt(target.position(), worldUp);
}

Vector3 Transform::transformPoint(const Vector3& p) const {
  updateWorld();
  return worldPosition_ + worldRotation_ * (worldScale_ * p);
}

Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
  updateWorld();
  // Undoes transformPoint in reverse order; an axis with zero scale gives 0 instead of a division
  // by zero.
  Vector3 local = glm::inverse(worldRotation_) * (p - worldPosition_);
  return Vector3(worldScale_.x != 0 ? local.x / worldScale_.x : 0,
                 worldScale_.y != 0 ? local.y / worldScale_.y : 0,
                 worldScale_.z != 0 ? local.z / worldScale_.z : 0);
}

Vector3 Transform::transformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::inverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}

Vector3 Transform::transformVector(const Vector3& v) const {
  updateWorld();
  return worldRotation_ * (worldScale_ * v);
}

Vector3 Transform::inverseTransformVector(const Vector3& v) const {
  updateWorld();
  Vector3 local = glm::inverse(worldRotation_) * v;
  return Vector3(worldScale_.x != 0 ? local.x / worldScale_.x : 0,
                 worldScale_.y != 0 ? local.y / worldScale_.y : 0,
                 worldScale_.z != 0 ? local.z / worldScale_.z : 0);
}

}  // namespace platform
