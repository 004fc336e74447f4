/*
 * Passes static calls on to the state of the current physics world, which does the actual ray
 * casts, overlaps and collision filtering. Every call looks the state up afresh and copes with its
 * absence: queries find nothing, setters do nothing and gravity() returns a default. The trigger
 * option is reduced to a yes or no before it reaches the state, and the overloads returning a
 * vector run through those that fill one.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform {

using physics_detail::currentState;

namespace {
// The global flag is read at the moment of the query, so changing it affects the next query that
// uses UseGlobal.
bool seesTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                 : q == QueryTriggerInteraction::Collide;
}
}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

// A hit on a volume below a body gives the body's transform, so the result may belong to an
// ancestor of the object that was hit.
Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  return collider ? &collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
  auto* s = currentState();
  return s ? physics_detail::toVec(s->world.getGravity()) : Vector3(0, -9.81f, 0);
}

// Without a world the value is dropped, and gravity() goes on returning -9.81 on Y.
void Physics::setGravity(const Vector3& g) {
  if (auto* s = currentState()) {
    s->world.setGravity(physics_detail::toBt(g));
    // Bullet's own setGravity hands the new value only to bodies that are awake, so this loop
    // reaches the sleeping ones too. Bodies flagged to disable world gravity keep their own.
    for (auto* b : s->liveBodies)
      if (!(b->body->getFlags() & BT_DISABLE_WORLD_GRAVITY))
        b->body->setGravity(physics_detail::toBt(g));
  }
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* s = currentState();
  return s && s->raycast(origin, direction, maxDistance, layerMask, seesTriggers(triggers), &hit);
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto* s = currentState();
  return s &&
         s->raycast(origin, direction, maxDistance, layerMask, seesTriggers(triggers), nullptr);
}

void Physics::raycastAll(const Vector3& origin, const Vector3& direction,
                         std::vector<RaycastHit>& out, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
  // Cleared before the world is looked up, so a reused vector holds no old hits even when there is
  // no world.
  out.clear();
  if (auto* s = currentState())
    s->raycastAll(origin, direction, maxDistance, layerMask, seesTriggers(triggers), out);
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  raycastAll(origin, direction, out, maxDistance, layerMask, triggers);
  return out;
}

void Physics::overlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  out.clear();
  if (auto* s = currentState())
    s->overlapSphere(center, radius, layerMask, seesTriggers(triggers), out);
}

void Physics::overlapBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation, std::vector<Collider*>& out,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
  out.clear();
  if (auto* s = currentState())
    s->overlapBox(center, halfExtents, orientation, layerMask, seesTriggers(triggers), out);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  overlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (auto* s = currentState()) s->ignore(a, b, ignore);
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
  auto* s = currentState();
  // A volume outside the world has no slot and so cannot be part of an ignored pair.
  return s && a.slot_ && b.slot_ && s->ignored(*a.slot_, *b.slot_);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The state stores whether two layers meet, the opposite of ignoring, hence the negation.
  if (auto* s = currentState()) s->setLayerCollision(layerA, layerB, !ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
  auto* s = currentState();
  // The range check must come before the lookup: layer 32 would read past the matrix and shift a
  // 32-bit value by its full width.
  if (!s || layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount)
    return false;
  // A set bit means the layers meet. For layers 3 and 5 this tests bit 5 (value 32) of row 3.
  return !(s->layerMatrix[layerA] & (1u << layerB));
}

void Physics::syncTransforms() {
  if (auto* s = currentState()) s->syncFromTransforms();
}

}  // namespace platform
