// Membership: volumes, bodies and their Bullet objects joining, leaving and being rebuilt.
#include "platform/physics/bullet/WorldState.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/VehicleBody.h"

namespace platform::physics_detail {
namespace {

// Bullet's child-pair callbacks are plain global functions without a user argument, so they find
// the world through this pointer. The newest WorldState replaces an earlier one.
WorldState* currentWorld = nullptr;

// Part against part of bodies made of several volumes: layers and ignored pairs are per volume,
// so Bullet asks us again below the body level.
bool childPairAllowed(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  WorldState* s = currentWorld;
  if (!s) return true;
  int i0 = shape0->getUserIndex();
  int i1 = shape1->getUserIndex();
  auto valid = [s](int i) { return i >= 0 && static_cast<size_t>(i) < s->colliderPool.size(); };
  // buildShape stores the volume's id as the shape's user index. A shape without a valid id, such
  // as a compound, is let through, since no rule can be looked up for it.
  if (!valid(i0) || !valid(i1)) return true;
  ColliderSlot* a = s->colliderPool[static_cast<size_t>(i0)].get();
  ColliderSlot* b = s->colliderPool[static_cast<size_t>(i1)].get();
  if (!a || !b) return true;
  return s->layersMeet(1u << a->layer, 1u << b->layer) && !s->ignored(*a, *b);
}

bool nearIdentity(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  // The limits are about 1e-6 units of distance and a tiny angle. The absolute value matters
  // because q and -q are the same rotation, so w near -1 counts as identity too.
  return t.getOrigin().length2() < 1e-12f && std::fabs(q.w()) > 1.0f - 1e-6f;
}

template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

}  // namespace

WorldState* currentState() { return currentWorld; }

bool BodySlot::kinematic() const { return rigidbody->isKinematic(); }

WorldState::WorldState(Engine& e) : engine(e) {
  currentWorld = this;
  filter.state = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static scenery does not move by itself; moved volumes update their own boxes.
  world.setForceUpdateAllAabbs(false);
  for (auto& row : layerMatrix) row = Physics::AllLayers;
  queryObject.setCollisionShape(&querySphere);
  queryBox.setMargin(0);  // the box is exactly as large as each query asks
  // Bullet has two separate paths, compound against a simple shape and compound against compound,
  // and each asks its own callback.
  gCompoundChildShapePairCallback = &childPairAllowed;
  gCompoundCompoundChildShapePairCallback = &childPairAllowed;
  colliderPool.reserve(1024);
  liveColliders.reserve(1024);
  bodyPool.reserve(1024);
  liveBodies.reserve(1024);
  touching.reserve(4096);
  scratchPairs.reserve(4096);
  foundPairs.reserve(4096);
  sortingOrder.reserve(4096);
  sortingScratch.reserve(4096);
  events.reserve(4096);
  scratchColliders.reserve(256);
  scratchSlots.reserve(256);
}

WorldState::~WorldState() {
  // Vehicles go first: destroyVehicle may put the chassis back into the world through refreshBody,
  // and the body loop below then removes it.
  for (auto& v : vehicles) {
    destroyVehicle(*v);
    v->vehicle->slot_ = nullptr;
  }
  for (ColliderSlot* s : liveColliders) {
    if (s->object) world.removeCollisionObject(s->object.get());
    // Components can outlive this world. With a null slot, a later removeCollider or
    // rebuildCollider call returns at once instead of following a dead pointer.
    s->collider->slot_ = nullptr;
  }
  for (BodySlot* b : liveBodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->body->setCollisionShape(&b->empty);
    b->rigidbody->slot_ = nullptr;
  }
  // A newer world may have taken the pointer over, and it must not lose it here.
  if (currentWorld == this) currentWorld = nullptr;
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
}

// --- Poses ----------------------------------------------------------------------------------

btTransform WorldState::colliderWorldPose(const Collider& c) const {
  const Transform& t = c.transform();
  // Mesh vertices are already relative to the object's origin, so there is no centre to apply. For
  // the other kinds transformPoint carries the centre through scale and rotation.
  Vector3 p = c.kind() == Collider::Kind::Mesh ? t.position() : t.transformPoint(c.center());
  return toBt(p, t.rotation());
}

btTransform WorldState::bodyWorldPose(const Rigidbody& rb) const {
  const Transform& t = rb.transform();
  return toBt(t.position(), t.rotation());
}

BodySlot* WorldState::findBody(const Collider& c) const {
  // Mesh volumes do not join a body, even below a Rigidbody; attach then gives them a Bullet
  // object of their own.
  if (c.kind() == Collider::Kind::Mesh) return nullptr;
  // The walk starts at the volume's own object and goes up, so the nearest joined body wins when
  // bodies are nested.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    auto it = bodyByObject.find(&t->gameObject());
    if (it != bodyByObject.end()) return it->second;
  }
  return nullptr;
}

ColliderSlot* WorldState::slotOf(const ObjectTag& tag, int childIndex) const {
  // With one volume the child index carries no information, so it is not looked at.
  if (tag.single) return tag.single;
  if (!tag.body || tag.body->solids.empty()) return nullptr;
  const auto& solids = tag.body->solids;
  // Points made outside the part-by-part test (swept contacts) carry no part; take the first.
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= solids.size()) return solids.front();
  return solids[static_cast<size_t>(childIndex)];
}

// --- Shapes ---------------------------------------------------------------------------------

void WorldState::buildShape(ColliderSlot& s) {
  Collider& c = *s.collider;
  s.builtScale = c.transform().lossyScale();
  s.meshArray.reset();
  s.meshKeepAlive.reset();
  constexpr float kTiny = 1e-4f;
  switch (c.kind()) {
    case Collider::Kind::Box: {
      // A zero scale would give a flat or empty shape, so each half extent is kept at 0.0001 or
      // more.
      Vector3 half = glm::max(static_cast<BoxCollider&>(c).scaledHalfExtents(), Vector3(kTiny));
      s.shape = std::make_unique<btBoxShape>(toBt(half));
      break;
    }
    case Collider::Kind::Sphere:
      s.shape = std::make_unique<btSphereShape>(
          std::max(static_cast<SphereCollider&>(c).scaledRadius(), kTiny));
      break;
    case Collider::Kind::Capsule: {
      auto& capsule = static_cast<CapsuleCollider&>(c);
      float r = std::max(capsule.scaledRadius(), kTiny);
      // Bullet's capsule height is the distance between the cap centres. Radius 0.5 with segment
      // length 1 makes a capsule 2 units tall.
      float h = capsule.scaledSegmentLength();
      if (capsule.direction() == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (capsule.direction() == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
    case Collider::Kind::Mesh: {
      const auto& mesh = static_cast<MeshCollider&>(c).mesh();
      if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) {
        // Without a full triangle there is nothing to build a tree from, but the slot still needs
        // a shape: attach and the user index below rely on one.
        s.shape = std::make_unique<btEmptyShape>();
        break;
      }
      s.meshKeepAlive = mesh;
      // Bullet reads the mesh's own memory here, without a copy, so the shared pointer above has
      // to live as long as the shape. 36 indices give 12 triangles, each 12 bytes after the one
      // before.
      s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(mesh->indices.size() / 3),
          const_cast<int*>(reinterpret_cast<const int*>(mesh->indices.data())),
          static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(mesh->vertices.size()),
          const_cast<btScalar*>(reinterpret_cast<const btScalar*>(mesh->vertices.data())),
          static_cast<int>(sizeof(Vector3)));
      auto shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true, true);
      // Scaling is applied to the shape, not to the shared vertices, so one mesh can serve volumes
      // of different scale. A mirrored scale of -2 is used as 2.
      if (s.builtScale != Vector3(1)) shape->setLocalScaling(toBt(glm::abs(s.builtScale)));
      s.shape = std::move(shape);
      break;
    }
  }
  s.shape->setUserIndex(static_cast<int>(s.id));
}

void WorldState::placeOwnObject(ColliderSlot& s) {
  if (!s.object) return;
  if (s.body)
    s.object->setWorldTransform(s.body->body->getWorldTransform() * s.offset);
  else
    s.object->setWorldTransform(colliderWorldPose(*s.collider));
  // During attach the object is not in the world yet and has no broadphase handle. Afterwards the
  // box must be refreshed by hand, because the world does not update the boxes of inactive
  // objects.
  if (s.object->getBroadphaseHandle()) world.updateSingleAabb(s.object.get());
}

void WorldState::placeTriggers(BodySlot& b) {
  for (ColliderSlot* s : b.triggers) placeOwnObject(*s);
}

void WorldState::applyDamping(BodySlot& b) {
  // Drag takes drag × dt of the velocity per step; Bullet wants the fraction lost per second.
  auto perSecond = [this](float drag) {
    if (drag <= 0) return 0.0f;
    // Bullet multiplies velocity by (1 - damping)^dt, which the 1/dt power undoes. With drag 1 and
    // dt 0.02, keep is 0.98 and damping about 0.636; each step then leaves 98%. A drag of 50 or
    // more at this dt leaves nothing. The result depends on stepDt, so a new step length needs
    // this run again.
    float keep = std::max(0.0f, 1.0f - drag * stepDt);
    return 1.0f - std::pow(keep, 1.0f / stepDt);
  };
  b.body->setDamping(perSecond(b.rigidbody->drag_), perSecond(b.rigidbody->angularDrag_));
}

namespace {
float highestFriction(const BodySlot& b) {
  if (b.solids.empty()) return 0.5f;  // Bullet's own
  float highest = 0;
  // A Bullet body has a single friction value, so its grippiest volume decides for all: parts with
  // 0.2 and 0.8 make the whole body 0.8.
  for (const ColliderSlot* s : b.solids) highest = std::max(highest, s->collider->friction());
  return highest;
}
}  // namespace

void WorldState::applyFriction(ColliderSlot& s) {
  if (s.object) s.object->setFriction(s.collider->friction());
  if (s.body) s.body->body->setFriction(highestFriction(*s.body));
}

// --- Volumes --------------------------------------------------------------------------------

void WorldState::attach(ColliderSlot& s, BodySlot* body) {
  Collider& c = *s.collider;
  s.body = body;
  s.hooksRevision = ~0u;
  s.tag = ObjectTag{body, &s, c.isTrigger(), 1u << (s.layer & 31), s.id};
  // A solid volume gets no Bullet object; it becomes part of the body's shape. The offset has to
  // be set before the rebuild, which reads it to place the part.
  if (body && !c.isTrigger()) {
    // Volume pose in the body's frame. With no rotation, a body at x = 10 and a volume centred at
    // x = 12 give an offset of x = 2.
    s.offset = bodyWorldPose(*body->rigidbody).inverse() * colliderWorldPose(c);
    body->solids.push_back(&s);
    rebuildBodyShape(*body);
    return;
  }
  // Static scenery and triggers have Bullet objects of their own.
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s.tag);
  int flags = s.object->getCollisionFlags();
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body) {
    s.offset = bodyWorldPose(*body->rigidbody).inverse() * colliderWorldPose(c);
    // A trigger under a body is moved from outside by placeTriggers, not by the solver, and must
    // stay active to follow the body.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    s.object->setActivationState(DISABLE_DEACTIVATION);
    body->triggers.push_back(&s);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Asleep like Bullet's own static bodies, so resting bodies skip it until they wake.
    s.object->setActivationState(ISLAND_SLEEPING);
  }
  s.object->setCollisionFlags(flags);
  s.object->setFriction(c.friction());
  // Placed before it is added, so that the broadphase proxy starts with the right box.
  placeOwnObject(s);
  world.addCollisionObject(s.object.get(),
                           c.isTrigger() ? TriggerTreeBroadphase::kTriggerGroup : -1, -1);
}

void WorldState::detach(ColliderSlot& s) {
  if (s.object) {
    world.removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (BodySlot* body = s.body) {
    // Cleared before the rebuild, and the volume is taken out of the list first, so the new body
    // shape no longer refers to its shape.
    s.body = nullptr;
    auto it = std::find(body->solids.begin(), body->solids.end(), &s);
    if (it != body->solids.end()) {
      body->solids.erase(it);
      rebuildBodyShape(*body);
    } else {
      eraseValue(body->triggers, &s);
    }
  }
}

namespace {
// A body above that is running but has not joined yet (its own enable hook comes later in the
// same activation pass): the volume waits for it instead of joining as scenery first.
bool bodyAboutToJoin(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<const Rigidbody*>(comp.get());
      if (rb && !rb->destroyed() && rb->isActiveAndEnabled()) return true;
    }
  }
  return false;
}
}  // namespace

void WorldState::addCollider(Collider& c) {
  if (c.slot_) return;
  uint32_t id;
  // A freed id is used again before the pool grows, which keeps ids dense enough to index
  // colliderPool directly.
  if (!freeColliderIds.empty()) {
    id = freeColliderIds.back();
    freeColliderIds.pop_back();
  } else {
    id = static_cast<uint32_t>(colliderPool.size());
    colliderPool.emplace_back();
  }
  colliderPool[id] = std::make_unique<ColliderSlot>();
  ColliderSlot& s = *colliderPool[id];
  s.id = id;
  s.collider = &c;
  s.layer = c.gameObject().layer();
  // The position in liveColliders is remembered so that removeCollider can take the volume out
  // without a search.
  s.liveIndex = static_cast<uint32_t>(liveColliders.size());
  liveColliders.push_back(&s);
  c.slot_ = &s;
  buildShape(s);
  BodySlot* body = findBody(c);
  // Such a volume has a slot and a shape but neither a body nor an object. addBody finds it
  // through its component and attaches it.
  if (!body && c.kind() != Collider::Kind::Mesh && bodyAboutToJoin(c)) return;  // claimed soon
  attach(s, body);
}

void WorldState::removeCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  // Ids are reused, so contact records and other volumes' ignore lists must forget this one first;
  // otherwise the next volume with the id would inherit them.
  dropPairs(s->id, false, 0);
  for (uint32_t other : s->ignored)
    if (ColliderSlot* o = colliderPool[other].get()) eraseValue(o->ignored, s->id);
  detach(*s);
  // The last entry moves into the gap, which is quick but changes the order. If this volume is the
  // last entry itself, the assignments change nothing.
  ColliderSlot* last = liveColliders.back();
  liveColliders[s->liveIndex] = last;
  last->liveIndex = s->liveIndex;
  liveColliders.pop_back();
  c.slot_ = nullptr;
  uint32_t id = s->id;
  colliderPool[id].reset();
  freeColliderIds.push_back(id);
}

void WorldState::rebuildCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  // Detaching first makes the body or the own object let go of the old shape before buildShape
  // destroys it.
  detach(*s);
  buildShape(*s);
  attach(*s, findBody(c));
}

// --- Bodies ---------------------------------------------------------------------------------

void WorldState::rebuildBodyShape(BodySlot& b) {
  btRigidBody& body = *b.body;
  // The body leaves the world while its shape changes, so no cached contact or pair still
  // describes the old one. refreshBody puts it back at the end.
  if (b.inWorld) {
    world.removeRigidBody(&body);
    b.inWorld = false;
  }
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &b.empty;
  // The layers of all parts are joined, so the broadphase test passes if any part could meet the
  // other side; childPairAllowed then decides part by part. Parts on layers 1 and 3 give binary
  // 1010.
  b.tag.layerBits = 0;
  for (ColliderSlot* s : b.solids) b.tag.layerBits |= 1u << (s->layer & 31);
  if (b.solids.size() == 1 && nearIdentity(b.solids[0]->offset)) {
    shape = b.solids[0]->shape.get();  // one volume at the body's origin: no compound needed
  } else if (!b.solids.empty()) {
    // Above eight parts the compound keeps a bounding tree over them, so a test need not visit
    // each one.
    compound =
        std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
    // Children go in the order of solids, because slotOf turns Bullet's child index straight into
    // an index of that list.
    for (ColliderSlot* s : b.solids) compound->addChildShape(s->offset, s->shape.get());
    shape = compound.get();
  }
  b.tag.single = b.solids.size() == 1 ? b.solids[0] : nullptr;
  b.tag.singleId = b.tag.single ? b.tag.single->id : 0;
  body.setCollisionShape(shape);
  body.setFriction(highestFriction(b));
  // The old compound dies here, after the body has been pointed at its new shape.
  b.compound = std::move(compound);
  refreshBody(b);
}

void WorldState::refreshBody(BodySlot& b) {
  btRigidBody& body = *b.body;
  Rigidbody& rb = *b.rigidbody;
  // Bullet sorts bodies into its lists and applies world gravity when they are added, so the body
  // is taken out, changed and added again.
  if (b.inWorld) world.removeRigidBody(&body);
  b.inWorld = false;

  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);

  if (rb.kinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    // Bullet treats mass 0 as immovable, so a dynamic body keeps at least a tiny mass.
    float mass = std::max(rb.mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    // An empty shape has no size to derive inertia from, and zero inertia would stop the body from
    // turning under torque.
    if (b.solids.empty())
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a small ball's
    else
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();

  int bodyFlags = body.getFlags();
  if (rb.useGravity_ && !rb.kinematic_) {
    body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    // The flag must be in place before addRigidBody, which otherwise assigns world gravity. The
    // zero clears gravity left from an earlier setting.
    body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  applyDamping(b);

  uint32_t c = rb.constraints_;
  // A factor of 0 cancels solver and force changes along that world axis. Freezing Y alone gives
  // (1, 0, 1).
  body.setLinearFactor(btVector3(c & Rigidbody::FreezePositionX ? 0.f : 1.f,
                                 c & Rigidbody::FreezePositionY ? 0.f : 1.f,
                                 c & Rigidbody::FreezePositionZ ? 0.f : 1.f));
  body.setAngularFactor(btVector3(c & Rigidbody::FreezeRotationX ? 0.f : 1.f,
                                  c & Rigidbody::FreezeRotationY ? 0.f : 1.f,
                                  c & Rigidbody::FreezeRotationZ ? 0.f : 1.f));

  // Sweep a body that moves more than half its smallest size in one step.
  float half = 0;
  if (rb.continuous_ && !rb.kinematic_ && !b.solids.empty()) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = (hi - lo) * 0.5f;
    half = std::min(size.x(), std::min(size.y(), size.z()));
  }
  // For a box of 1 × 1 × 1 the threshold is 0.5 and the swept sphere's radius 0.4, a little
  // smaller than the box so that it does not catch on surfaces the body rests on. A threshold of 0
  // turns sweeping off.
  body.setCcdMotionThreshold(half);
  body.setCcdSweptSphereRadius(half * 0.8f);

  // Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION, so the state is forced both
  // ways. That lets a body sleep again once its vehicle is gone or it stops being kinematic.
  if (rb.kinematic_ || b.keepAwake || !rb.sleepingAllowed_)
    body.forceActivationState(DISABLE_DEACTIVATION);
  else if (body.getActivationState() == DISABLE_DEACTIVATION)
    body.forceActivationState(ACTIVE_TAG);
  body.activate(true);

  world.addRigidBody(&body, -1, -1);
  b.inWorld = true;
}

void WorldState::addBody(Rigidbody& rb) {
  if (rb.slot_) return;
  BodySlot* b;
  if (!freeBodies.empty()) {
    b = freeBodies.back();
    freeBodies.pop_back();
  } else {
    bodyPool.push_back(std::make_unique<BodySlot>());
    b = bodyPool.back().get();
  }
  b->rigidbody = &rb;
  b->solids.clear();
  b->triggers.clear();
  b->pendingAcceleration = b->pendingAngularAcceleration = Vector3(0);
  b->keepAwake = false;
  b->inWorld = false;
  // There is no motion state to supply a pose, so both transforms are set by hand below. The body
  // starts with its own empty shape until volumes are attached.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass_, 1e-6f), nullptr, &b->empty);
  b->body = std::make_unique<btRigidBody>(info);
  b->tag = ObjectTag{b, nullptr, false, 0};
  b->body->setUserPointer(&b->tag);
  btTransform pose = bodyWorldPose(rb);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->body->setLinearVelocity(toBt(rb.velocity_));
  b->body->setAngularVelocity(toBt(rb.angularVelocity_));
  rb.slot_ = b;
  // Registered before the volumes are looked at, because findBody searches this map to decide who
  // owns them.
  bodyByObject[&rb.gameObject()] = b;
  b->liveIndex = static_cast<uint32_t>(liveBodies.size());
  liveBodies.push_back(b);

  // Volumes on the object and below it whose nearest body is now this one move over to it.
  scratchColliders.clear();
  rb.gameObject().getComponentsInChildren<Collider>(scratchColliders, false);
  for (Collider* c : scratchColliders) {
    ColliderSlot* s = c->slot_;
    // A volume below a nearer body stays with that body, and mesh volumes stay on their own, since
    // findBody does not return this one for them.
    if (!s || s->body == b || findBody(*c) != b) continue;
    detach(*s);
    attach(*s, b);
  }
  // Attaching a solid volume has already put the body into the world. With triggers alone, or no
  // volumes, it still has to join here.
  if (!b->inWorld) rebuildBodyShape(*b);
  for (auto& v : vehicles)
    if (!v->raycast) tryBuildVehicle(*v);
}

void WorldState::removeBody(Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  // Velocities go back to the component before the Bullet body is destroyed, so addBody can
  // restore them if the component joins again.
  rb.velocity_ = toVec(b->body->getLinearVelocity());
  rb.angularVelocity_ = toVec(b->body->getAngularVelocity());
  // Before the removal below, because destroying the vehicle refreshes its chassis and thereby
  // adds it to the world again.
  for (auto& v : vehicles)
    if (v->chassis == b) destroyVehicle(*v);
  if (b->inWorld) world.removeRigidBody(b->body.get());
  b->inWorld = false;
  auto it = bodyByObject.find(&rb.gameObject());
  // The entry may already belong to another body on the same object, and then it must stay.
  if (it != bodyByObject.end() && it->second == b) bodyByObject.erase(it);
  BodySlot* last = liveBodies.back();
  liveBodies[b->liveIndex] = last;
  last->liveIndex = b->liveIndex;
  liveBodies.pop_back();

  // Its volumes go to the next body up, or become static scenery.
  scratchSlots.assign(b->solids.begin(), b->solids.end());
  scratchSlots.insert(scratchSlots.end(), b->triggers.begin(), b->triggers.end());
  b->solids.clear();
  b->triggers.clear();
  b->body->setCollisionShape(&b->empty);
  b->compound.reset();
  for (ColliderSlot* s : scratchSlots) {
    // Done by hand rather than with detach, which would rebuild this dying body and add it to the
    // world again for each solid volume.
    if (s->object) {
      world.removeCollisionObject(s->object.get());
      s->object.reset();
    }
    s->body = nullptr;
    // This body is already out of bodyByObject, so the search finds the next one above it or none.
    attach(*s, findBody(*s->collider));
  }
  b->body.reset();
  b->rigidbody = nullptr;
  rb.slot_ = nullptr;
  // The slot keeps its address in bodyPool and is used again by a later addBody.
  freeBodies.push_back(b);
}

// --- Pairs ----------------------------------------------------------------------------------

bool WorldState::layersMeet(uint32_t a, uint32_t b) const {
  // While all layers meet, two non-empty sets are enough. A body without solid volumes has no
  // layer bits and so meets nothing.
  if (!anyLayerIgnored) return a && b;
  // Each round takes the lowest set bit and clears it. Binary 1010 visits layer 1, then layer 3,
  // and stops at the first row that shares a layer with b.
  for (uint32_t bits = a; bits; bits &= bits - 1) {
    int layer = __builtin_ctz(bits);
    if (layerMatrix[layer] & b) return true;
  }
  return false;
}

bool WorldState::ignored(const ColliderSlot& a, const ColliderSlot& b) const {
  // ignore() writes both lists together, so one empty list settles it and searching one side is
  // enough.
  if (a.ignored.empty() || b.ignored.empty()) return false;
  return std::find(a.ignored.begin(), a.ignored.end(), b.id) != a.ignored.end();
}

// Which pairs Bullet looks at: a body on at least one side; solid against solid only with a
// dynamic body in it (kinematic and static things pass through each other silently); never two
// parts of one body; layers that meet; pairs not ignored.
bool WorldState::pairAllowed(const ObjectTag& a, const ObjectTag& b) const {
  if (a.body && a.body == b.body) return false;
  if (!a.body && !b.body) return false;
  if (!a.trigger && !b.trigger) {
    bool dynamicA = a.body && !a.body->kinematic();
    bool dynamicB = b.body && !b.body->kinematic();
    if (!dynamicA && !dynamicB) return false;
  }
  if (!layersMeet(a.layerBits, b.layerBits)) return false;
  // A body of several volumes has no single, so its ignored pairs are left to childPairAllowed;
  // refusing the whole body here would also drop its other parts.
  if (a.single && b.single && ignored(*a.single, *b.single)) return false;
  return true;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  if (!t0 || !t1) return false;
  return state->pairAllowed(*t0, *t1);
}

void WorldState::dropPairs(uint32_t id, bool onlyWith, uint32_t other) {
  // Erasing keeps the remaining records in order, which matters because the list is sorted by key.
  std::erase_if(touching, [&](const PairRecord& r) {
    bool involves = r.a == id || r.b == id;
    if (!involves) return false;
    return !onlyWith || r.a == other || r.b == other;
  });
}

namespace {
btCollisionObject* bulletObjectOf(ColliderSlot& s) {
  if (s.object) return s.object.get();
  if (s.body) return s.body->body.get();
  // A volume still waiting for its body has neither, and callers skip it.
  return nullptr;
}
}  // namespace

void WorldState::ignore(Collider& a, Collider& b, bool ignoreIt) {
  ColliderSlot* sa = a.slot_;
  ColliderSlot* sb = b.slot_;
  // Both volumes must have joined, and the setting lasts as long as both slots do: removeCollider
  // clears it from the partner.
  if (!sa || !sb || sa == sb) return;
  // Without this check a repeated call would add the same id twice, and a later un-ignore would
  // erase just one of them.
  if (ignored(*sa, *sb) == ignoreIt) return;
  if (ignoreIt) {
    sa->ignored.push_back(sb->id);
    sb->ignored.push_back(sa->id);
    dropPairs(sa->id, true, sb->id);
  } else {
    eraseValue(sa->ignored, sb->id);
    eraseValue(sb->ignored, sa->id);
  }
  // New proxies make Bullet forget the pair's contacts and ask the filter again.
  for (ColliderSlot* s : {sa, sb}) {
    if (btCollisionObject* o = bulletObjectOf(*s)) {
      world.refreshBroadphaseProxy(o);
      // A sleeping body has to wake to react, for example to fall through a floor it now ignores.
      o->activate();
    }
  }
}

void WorldState::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= Physics::kLayerCount || b >= Physics::kLayerCount) return;
  // Both rows change together to keep the matrix symmetric, since layersMeet reads the rows of its
  // first argument alone. For layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3.
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    layerMatrix[a] |= bitB;
    layerMatrix[b] |= bitA;
  } else {
    layerMatrix[a] &= ~bitB;
    layerMatrix[b] &= ~bitA;
  }
  // Recomputed from all rows, so the short path in layersMeet returns once the last disabled pair
  // is enabled again.
  anyLayerIgnored = false;
  for (uint32_t row : layerMatrix) anyLayerIgnored |= row != Physics::AllLayers;
  // Pairs already in Bullet's cache were filtered under the old matrix; new proxies make the
  // filter judge them again. Solid parts of a body are covered by the body loop below.
  for (ColliderSlot* s : liveColliders)
    if (s->object) world.refreshBroadphaseProxy(s->object.get());
  for (BodySlot* b2 : liveBodies)
    if (b2->inWorld) world.refreshBroadphaseProxy(b2->body.get());
}

}  // namespace platform::physics_detail
