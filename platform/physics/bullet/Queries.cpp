// Ray casts and sphere overlaps over the Bullet world, with layer masks and trigger filtering
// per volume (a body made of several volumes is one Bullet object).
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform::physics_detail {
namespace {

// Caps maxDistance so that an infinite one still gives a finite end point and usable hit
// distances.
constexpr float kLongestRay = 1e6f;

// Coarse test on a whole Bullet object, made before any exact shape test. Its layerBits can pass
// when only some of its volumes match, so slotPasses checks again for the volume that was hit.
bool objectPasses(const btCollisionObject* o, const btCollisionObject* skip, uint32_t mask,
                  bool triggers) {
  if (o == skip) return false;
  auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
  if (!tag || !(tag->layerBits & mask)) return false;
  return triggers || !tag->trigger;
}

bool slotPasses(const ColliderSlot& s, uint32_t mask, bool triggers) {
  // Masking with 31 keeps the shift within the 32-bit mask: layer 33 would test bit 1.
  if (!((1u << (s.layer & 31)) & mask)) return false;
  return triggers || !s.tag.trigger;
}

// Serves both ray casts: with all null it narrows down to the closest hit in best, otherwise it
// gathers one hit per volume into the list.
struct RayQuery : btCollisionWorld::RayResultCallback {
  WorldState& state;
  uint32_t mask;
  bool triggers;
  std::vector<RaycastHit>* all;  // every hit, or only the closest
  btVector3 from, to;
  float length;
  RaycastHit best;

  RayQuery(WorldState& s, uint32_t m, bool t, std::vector<RaycastHit>* a, const btVector3& f,
           const btVector3& e, float len)
      : state(s), mask(m), triggers(t), all(a), from(f), to(e), length(len) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), nullptr, mask,
                        triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* tag = static_cast<const ObjectTag*>(r.m_collisionObject->getUserPointer());
    // With no local shape info there is no part to name, and -1 goes to slotOf instead.
    int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* slot = state.slotOf(*tag, part);
    // Returning the fraction unchanged leaves the ray at its present length, so a filtered volume
    // does not hide what lies behind it.
    if (!slot || !slotPasses(*slot, mask, triggers)) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = slot->collider;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 40 long is a distance of 10.
    hit.distance = r.m_hitFraction * length;
    hit.point = toVec(from.lerp(to, r.m_hitFraction));
    // A normal is a direction, so only the object's rotation is applied, not its position.
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    hit.normal = toVec(normal.length2() > 0 ? normal.normalized() : normal);
    if (!all) {
      // Shortening the ray to this hit lets Bullet pass over anything farther away.
      m_closestHitFraction = r.m_hitFraction;
      // hasHit() reads this pointer, so raycast would report a miss without it.
      m_collisionObject = r.m_collisionObject;
      best = hit;
      return r.m_hitFraction;
    }
    // One hit per volume (a mesh is hit on every face the ray crosses): keep the nearest.
    if (slot->stamp == state.stamp) {
      // A matching stamp means this query has already listed the volume, so its entry is looked up
      // and replaced only by a nearer hit.
      for (RaycastHit& h : *all)
        if (h.collider == slot->collider && hit.distance < h.distance) h = hit;
    } else {
      slot->stamp = state.stamp;
      all->push_back(hit);
    }
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going
  }
};

// What a query shape (sphere or box) placed in the world touches.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
  WorldState& state;
  uint32_t mask;
  bool triggers;
  std::vector<Collider*>& out;

  OverlapQuery(WorldState& s, uint32_t m, bool t, std::vector<Collider*>& o)
      : state(s), mask(m), triggers(t), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                        &state.queryObject, mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;  // near, not touching
    // Bullet may hand over the two objects in either order, so the query object is identified
    // before the other side's shape and index are read.
    bool firstIsQuery = w0->getCollisionObject() == &state.queryObject;
    const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
    int index = firstIsQuery ? index1 : index0;
    auto* tag = static_cast<const ObjectTag*>(other->getCollisionObject()->getUserPointer());
    if (!tag) return 0;
    ColliderSlot* slot = nullptr;
    int shapeId = other->getCollisionShape()->getUserIndex();  // a part of a compound body
    // For a body of several volumes the child shape's user index is a position in colliderPool.
    // Anything out of range, and bodies of a single volume, are resolved through slotOf below.
    if (!tag->single && shapeId >= 0 && static_cast<size_t>(shapeId) < state.colliderPool.size())
      slot = state.colliderPool[static_cast<size_t>(shapeId)].get();
    if (!slot) slot = state.slotOf(*tag, index);
    // A volume can touch the query at many points; the stamp lets it into the list once.
    if (!slot || slot->stamp == state.stamp || !slotPasses(*slot, mask, triggers)) return 0;
    slot->stamp = state.stamp;
    out.push_back(slot->collider);
    return 0;
  }
};

}  // namespace

bool WorldState::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                         uint32_t mask, bool triggers, RaycastHit* hit) {
  float len = glm::length(direction);
  // A zero direction cannot be normalized below. The negated comparison also turns away a NaN
  // distance, which a plain <= 0 would let through.
  if (len <= 0 || !(maxDistance > 0)) return false;
  float length = std::min(maxDistance, kLongestRay);
  btVector3 from = toBt(origin);
  // The direction's length has no effect on reach: (0, 0, 2) with maxDistance 10 ends 10 units
  // away, not 20.
  btVector3 to = toBt(origin + direction / len * length);
  RayQuery query(*this, mask, triggers, nullptr, from, to, length);
  // Must stay alive across rayTest, as its destructor makes the trigger tree visible again.
  TriggerSkip skip(broadphase, !triggers);
  world.rayTest(from, to, query);
  if (!query.hasHit()) return false;
  if (hit) *hit = query.best;
  return true;
}

void WorldState::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                            uint32_t mask, bool triggers, std::vector<RaycastHit>& out) {
  out.clear();
  float len = glm::length(direction);
  if (len <= 0 || !(maxDistance > 0)) return;
  float length = std::min(maxDistance, kLongestRay);
  btVector3 from = toBt(origin);
  btVector3 to = toBt(origin + direction / len * length);
  // A new number makes every slot's earlier mark stale at once, with no pass to clear them. It has
  // to change before the test starts, or volumes found by the previous query would count as
  // already listed.
  ++stamp;
  RayQuery query(*this, mask, triggers, &out, from, to, length);
  TriggerSkip skip(broadphase, !triggers);
  world.rayTest(from, to, query);
  // Hits arrive in the order the trees are walked, not by distance.
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void WorldState::overlapSphere(const Vector3& center, float radius, uint32_t mask, bool triggers,
                               std::vector<Collider*>& out) {
  out.clear();
  // Rejects negative and NaN radii. Zero is allowed and becomes a sphere of 0.0001, which acts as
  // a point test.
  if (!(radius >= 0)) return;
  querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
  overlap(querySphere, btTransform(btQuaternion::getIdentity(), toBt(center)), mask, triggers, out);
}

void WorldState::overlapBox(const Vector3& center, const Vector3& halfExtents,
                            const Quaternion& orientation, uint32_t mask, bool triggers,
                            std::vector<Collider*>& out) {
  out.clear();
  if (!(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) return;
  // The shared box is resized through its scaling. The floor keeps flat boxes from having no
  // thickness: (1, 0, 1) becomes (1, 0.0001, 1).
  queryBox.setLocalScaling(toBt(glm::max(halfExtents, Vector3(1e-4f))));
  overlap(queryBox, btTransform(toBt(orientation), toBt(center)), mask, triggers, out);
}

// Common end of both overlap queries, which have already cleared out. It reuses the world's single
// query object and the stamp shared with raycastAll, so one query must finish before another
// begins.
void WorldState::overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                         bool triggers, std::vector<Collider*>& out) {
  queryObject.setCollisionShape(&shape);
  queryObject.setWorldTransform(pose);
  ++stamp;
  OverlapQuery query(*this, mask, triggers, out);
  TriggerSkip skip(broadphase, !triggers);
  world.contactTest(&queryObject, query);
}

}  // namespace platform::physics_detail
