// Wheeled vehicles on Bullet's ray-cast vehicle.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform::physics_detail {
namespace {

// Depth-first search below root; root itself is not tested. A child's whole subtree is searched
// before its next sibling, so with duplicate names a deep match under the first child wins over a
// direct second child.
Transform* findDescendant(Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = findDescendant(*child, name)) return found;
  }
  return nullptr;
}

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* chassis;
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* c)
      : ClosestRayResultCallback(from, to), chassis(c) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == chassis) return false;
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag || tag->trigger) return false;
    if (tag->body && tag->body->body.get() == chassis) return false;
    return true;
  }
};

}  // namespace

// A null return tells Bullet that the wheel is in the air. For a ray 2 units long that hits after
// 0.5 units, the stored fraction is 0.25.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, chassis);
  state->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  // Static scenery is a plain btCollisionObject, for which upcast gives null; fixedBody, built
  // with mass 0, then takes the wheel's push without moving.
  btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
  return body ? static_cast<void*>(body) : static_cast<void*>(&state->fixedBody);
}

// The slot stays even if the vehicle cannot be built yet, because addBody tries again for unbuilt
// vehicles whenever a body joins.
void WorldState::addVehicle(VehicleBody& v) {
  if (v.slot_) return;
  vehicles.push_back(std::make_unique<VehicleSlot>());
  VehicleSlot& slot = *vehicles.back();
  slot.vehicle = &v;
  slot.raycaster.state = this;
  v.slot_ = &slot;
  tryBuildVehicle(slot);
}

void WorldState::removeVehicle(VehicleBody& v) {
  VehicleSlot* slot = v.slot_;
  if (!slot) return;
  // The Bullet vehicle must leave the world before its slot is erased: the world holds a bare
  // pointer to it.
  destroyVehicle(*slot);
  v.slot_ = nullptr;
  std::erase_if(vehicles, [slot](const auto& p) { return p.get() == slot; });
}

void WorldState::tryBuildVehicle(VehicleSlot& slot) {
  if (slot.raycast) return;
  VehicleBody& v = *slot.vehicle;
  Rigidbody* rb = v.getComponent<Rigidbody>();
  // Until the chassis body is in the world nothing is built, and the slot waits for a later
  // attempt.
  if (!rb || !rb->slot_ || !rb->slot_->inWorld) return;
  Transform& chassisT = v.transform();
  slot.wheelObjects.clear();
  for (const VehicleBody::Wheel& w : v.wheels) {
    Transform* t = findDescendant(chassisT, w.objectName);
    if (!t) {
      if (!slot.reported)
        Log::line("VehicleBody at " + v.gameObject().path() + ": no wheel object '" + w.objectName +
                  "'");
      // Attempts repeat with each joining body, so this keeps one missing wheel from filling the
      // log.
      slot.reported = true;
      slot.wheelObjects.clear();
      return;
    }
    slot.wheelObjects.push_back(&t->gameObject());
  }
  BodySlot& b = *rb->slot_;
  slot.chassis = &b;
  // Set before refreshBody, which reads it to switch off sleeping for the chassis.
  b.keepAwake = true;
  refreshBody(b);
  slot.raycaster.chassis = b.body.get();

  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = v.suspensionStiffness;
  tuning.m_suspensionCompression = v.suspensionCompression;
  tuning.m_suspensionDamping = v.suspensionDamping;
  tuning.m_frictionSlip = v.frictionSlip;
  tuning.m_maxSuspensionForce = v.maxSuspensionForce;
  slot.raycast = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), &slot.raycaster);
  slot.raycast->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward

  Quaternion chassisRot = chassisT.rotation();
  Quaternion toChassis = glm::inverse(chassisRot);
  slot.wheelRestRotation.clear();
  for (size_t i = 0; i < v.wheels.size(); ++i) {
    const VehicleBody::Wheel& w = v.wheels[i];
    Transform& wt = slot.wheelObjects[i]->transform();
    // Offset in chassis axes, without scale. A wheel at local height -0.3 with a rest length of
    // 0.4 gets its mount at 0.1, so the resting spring brings it back to -0.3.
    Vector3 local = toChassis * (wt.position() - chassisT.position());
    // The wheel hangs rest-length below its suspension mount when the spring is at rest.
    Vector3 mount = local + Vector3(0, w.suspensionRestLength, 0);
    btWheelInfo& info =
        slot.raycast->addWheel(toBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               w.suspensionRestLength, w.radius, tuning, w.steered);
    info.m_suspensionStiffness = v.suspensionStiffness;
    info.m_wheelsDampingCompression = v.suspensionCompression;
    info.m_wheelsDampingRelaxation = v.suspensionDamping;
    info.m_frictionSlip = v.frictionSlip;
    // Roll influence is not part of the tuning struct, so it has to be set on the wheel itself.
    info.m_rollInfluence = v.rollInfluence;
    info.m_maxSuspensionForce = v.maxSuspensionForce;
    slot.wheelRestRotation.push_back(toChassis * wt.rotation());
  }
  v.sizeInputs();
  // Inputs held by the component pass to the new Bullet vehicle, so they survive a rebuild.
  // Steering is kept in degrees: 30 becomes about 0.524 radians.
  for (int i = 0; i < v.wheelCount(); ++i) {
    slot.raycast->applyEngineForce(v.engineForce_[static_cast<size_t>(i)], i);
    slot.raycast->setBrake(v.brake_[static_cast<size_t>(i)], i);
    slot.raycast->setSteeringValue(v.steering_[static_cast<size_t>(i)] * math::kDeg2Rad, i);
  }
  world.addAction(slot.raycast.get());
}

void WorldState::destroyVehicle(VehicleSlot& slot) {
  if (slot.raycast) {
    world.removeAction(slot.raycast.get());
    slot.raycast.reset();
  }
  if (slot.chassis) {
    slot.chassis->keepAwake = false;
    // During removeBody this test still holds, so the chassis goes back into the world here and
    // removeBody takes it out afterwards.
    if (slot.chassis->rigidbody && slot.chassis->rigidbody->slot_ == slot.chassis)
      refreshBody(*slot.chassis);
  }
  slot.chassis = nullptr;
}

void WorldState::updateVehicleWheels() {
  for (auto& v : vehicles) {
    VehicleSlot& slot = *v;
    if (!slot.raycast) continue;
    slot.grounded.resize(static_cast<size_t>(slot.raycast->getNumWheels()));
    for (int i = 0; i < slot.raycast->getNumWheels(); ++i) {
      // Placing the wheel clears Bullet's contact flag, so keep it first.
      slot.grounded[static_cast<size_t>(i)] =
          slot.raycast->getWheelInfo(i).m_raycastInfo.m_isInContact;
      slot.raycast->updateWheelTransform(i, false);
      const btTransform& pose = slot.raycast->getWheelTransformWS(i);
      GameObject* wheel = slot.wheelObjects[static_cast<size_t>(i)].get();
      if (!wheel) continue;
      // The rest rotation goes on the right: it was measured in the chassis frame, so a wheel that
      // is neither steered nor rolled keeps the rotation it was authored with relative to the
      // chassis.
      wheel->transform().setPositionAndRotation(
          toVec(pose.getOrigin()),
          toQuat(pose.getRotation()) * slot.wheelRestRotation[static_cast<size_t>(i)]);
    }
  }
}

}  // namespace platform::physics_detail
