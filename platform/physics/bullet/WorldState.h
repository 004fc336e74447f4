#pragma once
// Inside of the physics layer: the Bullet world and the records that tie its objects to our
// components. Only files of platform/physics include this header.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/TriggerTreeBroadphase.h"

namespace platform {
class Engine;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class VehicleBody;
}  // namespace platform

namespace platform::physics_detail {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion toQuat(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vector3& p, const Quaternion& q) {
  return btTransform(toBt(q), toBt(p));
}

struct BodySlot;
struct ColliderSlot;
struct WorldState;

// What a Bullet collision object stands for (its user pointer).
struct ObjectTag {
  BodySlot* body = nullptr;        // the body it belongs to, if any
  ColliderSlot* single = nullptr;  // its one volume; none for a body made of several
  bool trigger = false;
  uint32_t layerBits = 0;  // layers of the volumes it carries
  uint32_t singleId = 0;   // id of `single`, read without touching the volume
};

struct ColliderSlot {
  uint32_t id = 0;
  uint32_t liveIndex = 0;
  Collider* collider = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;  // mesh volumes: views of the mesh
  std::shared_ptr<const void> meshKeepAlive;              // the mesh those views point into
  std::unique_ptr<btCollisionObject> object;              // own object: static scenery or a trigger
  ObjectTag tag;
  BodySlot* body = nullptr;
  btTransform offset = btTransform::getIdentity();  // volume pose in the body's frame
  Vector3 builtScale{1};
  int layer = 0;
  uint32_t stamp = 0;  // queries see each volume once
  // Whether its object or its body's object may hear contacts and triggers, as of a revision of
  // GameObject::hookRevision() (none after attaching).
  uint32_t hooksRevision = ~0u;
  bool hearsContacts = false;
  bool hearsTriggers = false;
  std::vector<uint32_t> ignored;  // ids of volumes it does not meet
};

struct BodySlot {
  uint32_t liveIndex = 0;
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  ObjectTag tag;
  std::vector<ColliderSlot*> solids;    // compound child i is solids[i]
  std::vector<ColliderSlot*> triggers;  // own objects that follow the body
  Vector3 velocityBefore{0};
  Vector3 pendingAcceleration{0};
  Vector3 pendingAngularAcceleration{0};
  bool inWorld = false;
  bool activeBefore = false;  // awake when the step began
  bool keepAwake = false;     // a vehicle chassis never sleeps
  bool kinematic() const;
};

// Wheel rays for a vehicle: they skip the chassis itself and trigger volumes, and stand static
// scenery in for a rigid body, which Bullet's vehicle needs under each wheel.
struct VehicleRaycaster : btVehicleRaycaster {
  WorldState* state = nullptr;
  const btCollisionObject* chassis = nullptr;
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;
};

struct VehicleSlot {
  VehicleBody* vehicle = nullptr;
  VehicleRaycaster raycaster;
  bool reported = false;  // a missing wheel object was logged
  BodySlot* chassis = nullptr;
  std::unique_ptr<btRaycastVehicle> raycast;
  std::vector<Ref<GameObject>> wheelObjects;  // wheels may be removed on their own
  std::vector<Quaternion> wheelRestRotation;  // wheel object's rotation relative to the chassis
  std::vector<uint8_t> grounded;              // per wheel, as the last step found it
};

// One pair of volumes touching after a step. Kept small: the list is sorted every step.
struct PairRecord {
  uint64_t key = 0;
  uint32_t a = 0, b = 0;  // volume ids, a < b
  bool trigger = false;
  bool quiet = false;                // both sides asleep: still touching, nothing to report
  bool swapped[2] = {false, false};  // manifold body 0 is volume b
  const btPersistentManifold* manifolds[2] = {nullptr, nullptr};  // valid only in the step
};

struct PendingEvent {
  enum Type : uint8_t { Enter, Stay, Exit } type;
  bool trigger;
  Ref<Collider> a, b;
  int count;
  std::array<ContactPoint, Collision::kMaxContacts> points;
  Vector3 relativeVelocity;
};

struct PairFilter : btOverlapFilterCallback {
  WorldState* state = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldState {
  explicit WorldState(Engine& engine);
  ~WorldState();

  Engine& engine;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  TriggerTreeBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btRigidBody fixedBody{0, nullptr, nullptr};

  std::vector<std::unique_ptr<ColliderSlot>> colliderPool;  // index = id
  std::vector<uint32_t> freeColliderIds;
  std::vector<ColliderSlot*> liveColliders;
  std::vector<std::unique_ptr<BodySlot>> bodyPool;
  std::vector<BodySlot*> freeBodies;
  std::vector<BodySlot*> liveBodies;
  std::unordered_map<const GameObject*, BodySlot*> bodyByObject;
  std::vector<std::unique_ptr<VehicleSlot>> vehicles;

  std::vector<PairRecord> touching;  // sorted by key: the pairs of the last step
  std::vector<PairRecord> scratchPairs;
  // The pairs of this step in Bullet's manifold order, and the order that sorts them by key.
  struct KeyIndex {
    uint64_t key;
    uint32_t index;
  };
  std::vector<PairRecord> foundPairs;
  std::vector<KeyIndex> sortingOrder, sortingScratch;
  std::vector<PendingEvent> events;
  std::vector<Collider*> scratchColliders;
  std::vector<ColliderSlot*> scratchSlots;
  bool anyLayerIgnored = false;

  uint32_t layerMatrix[Physics::kLayerCount];  // bit j of row i: layers i and j meet
  float stepDt = 0.02f;
  uint32_t stamp = 0;

  btSphereShape querySphere{1.0f};
  btBoxShape queryBox{btVector3(1, 1, 1)};  // scaled to each query's box; no margin
  btCollisionObject queryObject;

  // Joining and leaving.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void rebuildCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void refreshBody(BodySlot& b);  // mass, kinematic, gravity, drag, constraints changed
  void addVehicle(VehicleBody& v);
  void removeVehicle(VehicleBody& v);

  // Stepping.
  void step(float dt);
  void syncFromTransforms();
  void writeBack();
  void collectPairs();
  bool heard(ColliderSlot& s, bool trigger);
  void dispatchEvents();

  // Queries.
  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
               bool triggers, RaycastHit* hit);
  void raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
                  bool triggers, std::vector<RaycastHit>& out);
  void overlapSphere(const Vector3& center, float radius, uint32_t mask, bool triggers,
                     std::vector<Collider*>& out);
  void overlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                  uint32_t mask, bool triggers, std::vector<Collider*>& out);
  // What `shape` touches when placed at `pose` (the sphere's and the box's common path).
  void overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask, bool triggers,
               std::vector<Collider*>& out);
  void ignore(Collider& a, Collider& b, bool ignore);
  bool ignored(const ColliderSlot& a, const ColliderSlot& b) const;
  void setLayerCollision(int a, int b, bool collide);

  // Helpers.
  BodySlot* findBody(const Collider& c) const;
  ColliderSlot* slotOf(const ObjectTag& tag, int childIndex) const;
  bool pairAllowed(const ObjectTag& a, const ObjectTag& b) const;
  bool layersMeet(uint32_t a, uint32_t b) const;
  void attach(ColliderSlot& s, BodySlot* body);
  void detach(ColliderSlot& s);
  void buildShape(ColliderSlot& s);
  void rebuildBodyShape(BodySlot& b);
  void placeOwnObject(ColliderSlot& s);
  void placeTriggers(BodySlot& b);
  void applyDamping(BodySlot& b);
  void applyFriction(ColliderSlot& s);
  void dropPairs(uint32_t id, bool onlyIgnoredWith, uint32_t other);
  void tryBuildVehicle(VehicleSlot& v);
  void destroyVehicle(VehicleSlot& v);
  void updateVehicleWheels();
  btTransform colliderWorldPose(const Collider& c) const;
  btTransform bodyWorldPose(const Rigidbody& rb) const;
  ColliderSlot* colliderById(uint32_t id) const { return colliderPool[id].get(); }
};

WorldState* currentState();

}  // namespace platform::physics_detail
