/*
 * Keeps a collider's settings and passes changes on to the physics world. slot_ is the link to
 * that world: without one, a setter only stores its value. The world itself may be gone, so it is
 * looked up and tested before each use.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform {

Collider::~Collider() {
  if (slot_)
    if (auto* world = physics_detail::currentState()) world->removeCollider(*this);
}

void Collider::onEnable() {
  if (auto* world = physics_detail::currentState()) world->addCollider(*this);
}

void Collider::onDisable() {
  if (slot_)
    if (auto* world = physics_detail::currentState()) world->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (!slot_) return;
  if (auto* world = physics_detail::currentState()) {
    // Must come before the rebuild, while the pairs recorded for this id still belong to the old
    // kind.
    world->dropPairs(slot_->id, false, 0);  // solid contacts and trigger overlaps are told apart
    world->rebuildCollider(*this);
  }
}

void Collider::setFriction(float friction) {
  if (friction == friction_) return;
  friction_ = friction;
  if (!slot_) return;
  // Friction leaves the shape alone, so no rebuild is needed.
  if (auto* world = physics_detail::currentState()) world->applyFriction(*slot_);
}

void Collider::setCenter(const Vector3& center) {
  center_ = center;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (!slot_) return;
  if (auto* world = physics_detail::currentState()) world->rebuildCollider(*this);
}

Vector3 Collider::worldCenter() const { return transform().transformPoint(center_); }

Rigidbody* Collider::attachedRigidbody() const {
  // With a slot, the body recorded there is the answer; the search below runs only without one.
  if (slot_) return slot_->body ? slot_->body->rigidbody : nullptr;
  if (kind_ == Kind::Mesh) return nullptr;
  // The search starts at the collider's own object and climbs, so the nearest active Rigidbody
  // wins and disabled ones are passed over.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

// Measures against the axis-aligned box, not the shape itself; a point inside the box comes back
// unchanged.
Vector3 Collider::closestPointOnBounds(const Vector3& point) const {
  Bounds b = bounds();
  return glm::clamp(point, b.min(), b.max());
}

}  // namespace platform
