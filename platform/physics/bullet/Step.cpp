// One physics step: poses in, Bullet's step, poses out, then contact and trigger reports.
#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/HookError.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform::physics_detail {
namespace {

// Poses equal to float precision (a quaternion read back from Bullet's matrix is not bit-exact,
// so compare the matrices).
bool sameTransform(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  for (int r = 0; r < 3; ++r)
    if ((a.getBasis()[r] - b.getBasis()[r]).length2() > 1e-12f) return false;
  return true;
}

// Sorts by key, equal keys in index order. While volume ids fit in 16 bits (the usual case), the
// keys fit in 32 and four byte-wide counting passes sort them, far faster than comparing once
// there are enough pairs to pay for the passes' tables; a few pairs are simply compared.
void sortByKey(std::vector<WorldState::KeyIndex>& items, std::vector<WorldState::KeyIndex>& scratch,
               uint32_t idLimit) {
  using KeyIndex = WorldState::KeyIndex;
  constexpr size_t kFewestForPasses = 256;
  if (items.size() < 2) return;
  if (idLimit > 0x10000u || items.size() < kFewestForPasses) {
    std::sort(items.begin(), items.end(), [](const KeyIndex& x, const KeyIndex& y) {
      return x.key < y.key || (x.key == y.key && x.index < y.index);
    });
    return;
  }
  auto compact = [](uint64_t key) {
    return static_cast<uint32_t>((key >> 32) << 16 | (key & 0xFFFFu));
  };
  scratch.resize(items.size());
  for (int pass = 0; pass < 4; ++pass) {  // least significant byte first; each pass is stable
    const int shift = 8 * pass;
    std::array<uint32_t, 257> start{};
    for (const KeyIndex& k : items) ++start[((compact(k.key) >> shift) & 0xFFu) + 1];
    for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    for (const KeyIndex& k : items) scratch[start[(compact(k.key) >> shift) & 0xFFu]++] = k;
    items.swap(scratch);
  }
}

}  // namespace

void WorldState::step(float dt) {
  if (dt <= 0) return;
  // A world with nothing in it and nothing left to report (a menu's) has nothing to step.
  if (liveColliders.empty() && liveBodies.empty() && vehicles.empty() && touching.empty()) return;
  if (dt != stepDt) {
    stepDt = dt;
    for (BodySlot* b : liveBodies) applyDamping(*b);
  }
  syncFromTransforms();
  for (auto& v : vehicles)
    if (!v->raycast) tryBuildVehicle(*v);

  for (BodySlot* b : liveBodies) {
    btRigidBody& body = *b->body;
    b->activeBefore = body.isActive();
    b->velocityBefore = toVec(body.getLinearVelocity());
    if (b->pendingAcceleration != Vector3(0) || b->pendingAngularAcceleration != Vector3(0)) {
      if (!b->kinematic()) {
        body.setLinearVelocity(body.getLinearVelocity() +
                               toBt(b->pendingAcceleration * dt) * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() +
                                toBt(b->pendingAngularAcceleration * dt) * body.getAngularFactor());
        body.activate();
        b->activeBefore = true;
      }
      b->pendingAcceleration = b->pendingAngularAcceleration = Vector3(0);
    }
  }

  world.stepSimulation(dt, 0);  // exactly one step of dt
  writeBack();
  updateVehicleWheels();
  collectPairs();
  dispatchEvents();
}

// Game code wrote these poses since the last step: kinematic bodies are moved there (Bullet
// derives their velocity from the move), dynamic bodies and static volumes are placed there.
void WorldState::syncFromTransforms() {
  for (size_t i = 0; i < liveColliders.size(); ++i) {
    ColliderSlot* s = liveColliders[i];
    Collider& c = *s->collider;
    int layer = c.gameObject().layer();
    if (layer != s->layer) {
      s->layer = layer;
      detach(*s);
      attach(*s, findBody(c));
      continue;
    }
    if (!s->object && !s->body) {  // waited for a body that never came
      attach(*s, findBody(c));
      continue;
    }
    const Transform& t = c.transform();
    if (!t.hasChanged()) continue;
    BodySlot* want = findBody(c);
    bool rescaled = t.lossyScale() != s->builtScale;
    if (want != s->body || rescaled) {  // re-parented, body added or removed above, or scaled
      detach(*s);
      if (rescaled) buildShape(*s);
      attach(*s, want);
      continue;
    }
    if (!s->body) {
      if (!sameTransform(colliderWorldPose(c), s->object->getWorldTransform())) placeOwnObject(*s);
      continue;
    }
    if (&t == &s->body->rigidbody->transform()) continue;  // moves with the body itself
    btTransform offset = bodyWorldPose(*s->body->rigidbody).inverse() * colliderWorldPose(c);
    if (sameTransform(offset, s->offset)) continue;
    s->offset = offset;
    if (s->object) continue;  // a trigger: placed with its body below
    BodySlot& b = *s->body;
    auto it = std::find(b.solids.begin(), b.solids.end(), s);
    if (b.compound && it != b.solids.end()) {
      b.compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), offset, true);
      world.updateSingleAabb(b.body.get());
    } else {
      rebuildBodyShape(b);
    }
  }

  for (BodySlot* b : liveBodies) {
    Transform& t = b->rigidbody->transform();
    btRigidBody& body = *b->body;
    // Skipped when the pose is Bullet's own (as first joined, or set to where it already was).
    const bool moved =
        t.hasChanged() && !sameTransform(bodyWorldPose(*b->rigidbody), body.getWorldTransform());
    if (moved) {
      btTransform pose = bodyWorldPose(*b->rigidbody);
      body.setWorldTransform(pose);
      if (!b->kinematic()) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
      if (b->inWorld) world.updateSingleAabb(&body);
    }
    placeTriggers(*b);
  }

  for (ColliderSlot* s : liveColliders) s->collider->transform().clearChanged();
  for (BodySlot* b : liveBodies) b->rigidbody->transform().clearChanged();
}

void WorldState::writeBack() {
  for (BodySlot* b : liveBodies) {
    if (b->kinematic()) continue;
    btRigidBody& body = *b->body;
    if (!b->activeBefore && !body.isActive()) continue;  // asleep: nothing moved
    const btTransform& pose = body.getWorldTransform();
    Transform& t = b->rigidbody->transform();
    t.setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
    t.clearChanged();
    // Volumes below the body moved with it, not by game code.
    for (ColliderSlot* s : b->solids) s->collider->transform().clearChanged();
    for (ColliderSlot* s : b->triggers) s->collider->transform().clearChanged();
    placeTriggers(*b);
  }
}

namespace {

Vector3 velocityOf(const ColliderSlot& s) { return s.body ? s.body->velocityBefore : Vector3(0); }

}  // namespace

// Whether a report of this kind can reach anyone on the volume's side: reports nobody could hear
// are not made (a pile of a thousand crates touches in thousands of places every step).
bool WorldState::heard(ColliderSlot& s, bool trigger) {
  if (s.hooksRevision != GameObject::hookRevision()) {
    const GameObject& own = s.collider->gameObject();
    const GameObject* bodyObject = s.body ? &s.body->rigidbody->gameObject() : nullptr;
    s.hearsContacts = own.mayHearContacts() || (bodyObject && bodyObject->mayHearContacts());
    s.hearsTriggers = own.mayHearTriggers() || (bodyObject && bodyObject->mayHearTriggers());
    s.hooksRevision = GameObject::hookRevision();
  }
  return trigger ? s.hearsTriggers : s.hearsContacts;
}

void WorldState::collectPairs() {
  foundPairs.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    if (!t0 || !t1) continue;
    // Bodies of several volumes say in the contact which part touched.
    uint32_t id0 = t0->singleId, id1 = t1->singleId;
    if (!t0->single || !t1->single) {
      const btManifoldPoint& first = m->getContactPoint(0);
      ColliderSlot* s0 = slotOf(*t0, first.m_index0);
      ColliderSlot* s1 = slotOf(*t1, first.m_index1);
      if (!s0 || !s1) continue;
      id0 = s0->id;
      id1 = s1->id;
    }
    if (id0 == id1) continue;
    const bool swap = id0 > id1;
    PairRecord& r = foundPairs.emplace_back();
    r.a = swap ? id1 : id0;
    r.b = swap ? id0 : id1;
    r.key = (static_cast<uint64_t>(r.a) << 32) | r.b;
    r.trigger = t0->trigger || t1->trigger;
    r.quiet = !m->getBody0()->isActive() && !m->getBody1()->isActive();
    r.manifolds[0] = m;
    r.swapped[0] = swap;
  }

  // Sorted by key, with the records themselves moved only once.
  sortingOrder.resize(foundPairs.size());
  for (size_t i = 0; i < foundPairs.size(); ++i)
    sortingOrder[i] = {foundPairs[i].key, static_cast<uint32_t>(i)};
  sortByKey(sortingOrder, sortingScratch, static_cast<uint32_t>(colliderPool.size()));
  // One pair can have several contact patches (swept and regular ones): merge them.
  scratchPairs.clear();
  for (const KeyIndex& k : sortingOrder) {
    const PairRecord& found = foundPairs[k.index];
    if (!scratchPairs.empty() && scratchPairs.back().key == found.key) {
      PairRecord& into = scratchPairs.back();
      into.quiet = into.quiet && found.quiet;
      if (!into.manifolds[1]) {
        into.manifolds[1] = found.manifolds[0];
        into.swapped[1] = found.swapped[0];
      }
      continue;
    }
    scratchPairs.push_back(found);
  }

  events.clear();
  auto push = [this](PendingEvent::Type type, const PairRecord& r) {
    ColliderSlot& a = *colliderPool[r.a];
    ColliderSlot& b = *colliderPool[r.b];
    if (!heard(a, r.trigger) && !heard(b, r.trigger)) return;
    PendingEvent& e = events.emplace_back();
    e.type = type;
    e.trigger = r.trigger;
    e.a = a.collider;
    e.b = b.collider;
    e.count = 0;
    if (type == PendingEvent::Exit || r.trigger) return;  // an exit's manifolds may be gone
    e.relativeVelocity = velocityOf(a) - velocityOf(b);
    for (int k = 0; k < 2 && r.manifolds[k]; ++k) {
      const btPersistentManifold& m = *r.manifolds[k];
      for (int p = 0; p < m.getNumContacts() && e.count < Collision::kMaxContacts; ++p) {
        const btManifoldPoint& point = m.getContactPoint(p);
        ContactPoint& c = e.points[static_cast<size_t>(e.count++)];
        Vector3 normal = toVec(point.m_normalWorldOnB);  // from body 1 toward body 0
        c.normal = r.swapped[k] ? -normal : normal;
        c.point = (toVec(point.getPositionWorldOnA()) + toVec(point.getPositionWorldOnB())) * 0.5f;
        c.separation = point.getDistance();
        c.thisCollider = a.collider;
        c.otherCollider = b.collider;
      }
    }
  };
  size_t i = 0, j = 0;
  while (i < touching.size() || j < scratchPairs.size()) {
    if (j == scratchPairs.size() ||
        (i < touching.size() && touching[i].key < scratchPairs[j].key)) {
      push(PendingEvent::Exit, touching[i++]);
    } else if (i == touching.size() || scratchPairs[j].key < touching[i].key) {
      push(PendingEvent::Enter, scratchPairs[j++]);
    } else {
      if (!scratchPairs[j].quiet) push(PendingEvent::Stay, scratchPairs[j]);
      ++i;
      ++j;
    }
  }
  touching.swap(scratchPairs);
}

namespace {

// Every running component of the volume's object, then of its body's object if that is another.
template <class F>
void sendTo(Collider& self, const char* hook, F&& call) {
  auto each = [&call, hook](GameObject& o) {
    const auto& list = o.components();
    for (size_t k = 0; k < list.size(); ++k) {  // a callback may add components
      Component* c = list[k].get();
      if (c->destroyed() || !c->isActiveAndEnabled()) continue;
      runGuarded([c] { return c->gameObject().path(); }, hook, [&call, c] { call(*c); });
    }
  };
  GameObject& own = self.gameObject();
  Rigidbody* rb = self.attachedRigidbody();
  each(own);
  if (rb && &rb->gameObject() != &own) each(rb->gameObject());
}

void fillCollision(Collision& col, Collider& other, const PendingEvent& e, bool mirrored) {
  col.collider = &other;
  col.gameObject = &other.gameObject();
  col.rigidbody = other.attachedRigidbody();
  col.transform = col.rigidbody ? &col.rigidbody->transform() : &other.transform();
  col.relativeVelocity = mirrored ? -e.relativeVelocity : e.relativeVelocity;
  col.contactCount = e.count;
  for (int k = 0; k < e.count; ++k) {
    ContactPoint p = e.points[static_cast<size_t>(k)];
    if (mirrored) {
      p.normal = -p.normal;
      std::swap(p.thisCollider, p.otherCollider);
    }
    col.contactBuffer[static_cast<size_t>(k)] = p;
  }
}

// Each kind of report's hooks and their names (for errors), in the order of PendingEvent::Type.
using TriggerHook = void (Component::*)(Collider&);
using ContactHook = void (Component::*)(const Collision&);
constexpr TriggerHook kTriggerHooks[] = {&Component::onTriggerEnter, &Component::onTriggerStay,
                                         &Component::onTriggerExit};
constexpr const char* kTriggerHookNames[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
constexpr ContactHook kContactHooks[] = {&Component::onCollisionEnter, &Component::onCollisionStay,
                                         &Component::onCollisionExit};
constexpr const char* kContactHookNames[] = {"onCollisionEnter", "onCollisionStay",
                                             "onCollisionExit"};

}  // namespace

void WorldState::dispatchEvents() {
  for (size_t i = 0; i < events.size(); ++i) {
    const PendingEvent& e = events[i];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    const size_t type = e.type;
    if (e.trigger) {
      const TriggerHook hook = kTriggerHooks[type];
      sendTo(*a, kTriggerHookNames[type], [hook, b](Component& c) { (c.*hook)(*b); });
      sendTo(*b, kTriggerHookNames[type], [hook, a](Component& c) { (c.*hook)(*a); });
      continue;
    }
    const ContactHook hook = kContactHooks[type];
    Collision forA;
    fillCollision(forA, *b, e, false);
    sendTo(*a, kContactHookNames[type], [hook, &forA](Component& c) { (c.*hook)(forA); });
    Collision forB;
    fillCollision(forB, *a, e, true);
    sendTo(*b, kContactHookNames[type], [hook, &forB](Component& c) { (c.*hook)(forB); });
  }
}

}  // namespace platform::physics_detail
