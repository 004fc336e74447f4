/*
 * Gives game code control of a Bullet body through a slot that exists while the component is in
 * the physics world. With a slot, velocity and pose are read from and written to the Bullet body;
 * without one, velocities live in this object's fields and the pose comes from the transform.
 * Settings are always kept in fields, and a change is passed to the world if there is a slot.
 * Forces funnel through applyForce and applyTorque, except those at a point, which need a lever
 * arm.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform {

using physics_detail::currentState;
using physics_detail::toBt;
using physics_detail::toVec;

// The slot check makes this harmless after onDisable has already taken the body out.
Rigidbody::~Rigidbody() {
  if (slot_)
    if (auto* world = currentState()) world->removeBody(*this);
}

void Rigidbody::onEnable() {
  if (auto* world = currentState()) world->addBody(*this);
}

void Rigidbody::onDisable() {
  if (slot_)
    if (auto* world = currentState()) world->removeBody(*this);
}

namespace {
// Has the world bring the Bullet body in line with the fields, so setters must store the new value
// before calling this.
void refresh(physics_detail::BodySlot* slot) {
  if (!slot) return;
  if (auto* world = currentState()) world->refreshBody(*slot);
}
}  // namespace

void Rigidbody::setMass(float mass) {
  if (mass == mass_) return;
  mass_ = mass;
  refresh(slot_);
}

void Rigidbody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  refresh(slot_);
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (slot_) {
    // A kinematic body starts where the game put it; a released one starts at rest.
    slot_->body->setLinearVelocity(btVector3(0, 0, 0));
    slot_->body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from the difference between these two transforms.
    // Making them equal stops an old difference from turning into sudden speed.
    slot_->body->setInterpolationWorldTransform(slot_->body->getWorldTransform());
  }
  refresh(slot_);
}

// Damping can be changed on its own, so this avoids the full refresh that the other settings use.
void Rigidbody::setDrag(float drag) {
  drag_ = drag;
  if (slot_)
    if (auto* world = currentState()) world->applyDamping(*slot_);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (slot_)
    if (auto* world = currentState()) world->applyDamping(*slot_);
}

void Rigidbody::setContinuousCollision(bool on) {
  if (on == continuous_) return;
  continuous_ = on;
  refresh(slot_);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
  if (allowed == sleepingAllowed_) return;
  sleepingAllowed_ = allowed;
  refresh(slot_);
}

void Rigidbody::setConstraints(uint32_t constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  refresh(slot_);
}

Vector3 Rigidbody::velocity() const {
  return slot_ ? toVec(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
  if (!slot_) {
    velocity_ = v;
    return;
  }
  slot_->body->setLinearVelocity(toBt(v));
  // Only a non-zero velocity wakes the body, so writing zero repeatedly lets a resting one stay
  // asleep.
  if (v != Vector3(0)) slot_->body->activate();
}

Vector3 Rigidbody::angularVelocity() const {
  return slot_ ? toVec(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
  if (!slot_) {
    angularVelocity_ = w;
    return;
  }
  slot_->body->setAngularVelocity(toBt(w));
  if (w != Vector3(0)) slot_->body->activate();
}

Vector3 Rigidbody::getPointVelocity(const Vector3& worldPoint) const {
  // Spin adds to the linear velocity: turning at (0, 2, 0) adds (0, 0, -6) at a point offset by
  // (3, 0, 0).
  return velocity() + glm::cross(angularVelocity(), worldPoint - position());
}

Vector3 Rigidbody::position() const {
  return slot_ ? toVec(slot_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return slot_ ? physics_detail::toQuat(slot_->body->getWorldTransform().getRotation())
               : transform().rotation();
}

// Kinematic bodies and bodies outside the world never count as sleeping.
bool Rigidbody::isSleeping() const { return slot_ && !kinematic_ && !slot_->body->isActive(); }

void Rigidbody::sleep() {
  if (!slot_ || kinematic_ || slot_->keepAwake || !sleepingAllowed_) return;
  // Velocities are cleared first so that the body does not resume its old motion when something
  // wakes it.
  slot_->body->setLinearVelocity(btVector3(0, 0, 0));
  slot_->body->setAngularVelocity(btVector3(0, 0, 0));
  slot_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  // Passing true forces the wake-up; a plain activate() has no effect on static and kinematic
  // bodies.
  if (slot_) slot_->body->activate(true);
}

void Rigidbody::applyForce(const Vector3& f, ForceMode mode) {
  if (kinematic_) return;
  if (!slot_) {  // out of the world only instant changes are kept
    // An impulse of 10 on a mass of 2 adds 5 to the velocity, while a VelocityChange of 10 adds
    // 10. The lower limit on mass prevents division by zero.
    if (mode == ForceMode::Impulse) velocity_ += f / std::max(mass_, 1e-6f);
    if (mode == ForceMode::VelocityChange) velocity_ += f;
    return;
  }
  btRigidBody& body = *slot_->body;
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(toBt(f));
      break;
    case ForceMode::Acceleration:
      // Summed in the slot instead of being turned into a force here, so several calls before a
      // step add up.
      slot_->pendingAcceleration += f;
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(toBt(f));
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the linear factor inside applyCentralImpulse but not in setLinearVelocity,
      // so it is applied here to keep an axis with factor 0 from moving.
      body.setLinearVelocity(body.getLinearVelocity() + toBt(f) * body.getLinearFactor());
      break;
  }
  body.activate();
}

// Outside the world torque is dropped in every mode, unlike applyForce, which keeps instant
// changes.
void Rigidbody::applyTorque(const Vector3& t, ForceMode mode) {
  if (kinematic_ || !slot_) return;
  btRigidBody& body = *slot_->body;
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(toBt(t));
      break;
    case ForceMode::Acceleration:
      slot_->pendingAngularAcceleration += t;
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(toBt(t));
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + toBt(t) * body.getAngularFactor());
      break;
  }
  body.activate();
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) { applyForce(force, mode); }

void Rigidbody::addRelativeForce(const Vector3& force, ForceMode mode) {
  applyForce(rotation() * force, mode);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) { applyTorque(torque, mode); }

void Rigidbody::addRelativeTorque(const Vector3& torque, ForceMode mode) {
  applyTorque(rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
  if (kinematic_) return;
  if (!slot_) {
    // Without a Bullet body the lever arm is ignored and only the linear part of an instant push
    // is kept.
    applyForce(force, mode);
    return;
  }
  btRigidBody& body = *slot_->body;
  // Bullet expects the point as an offset from the centre of mass in world axes, not as a world
  // position.
  btVector3 arm = toBt(worldPoint - position());
  float mass = std::max(mass_, 1e-6f);
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(toBt(force), arm);
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on a mass of 4
      // becomes a force of 12. VelocityChange below does the same with an impulse.
      body.applyForce(toBt(force * mass), arm);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(toBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      body.applyImpulse(toBt(force * mass), arm);
      break;
  }
  body.activate();
}

void Rigidbody::addExplosionForce(float force, const Vector3& blast, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (kinematic_ || !slot_) return;
  Vector3 centre = position();
  // Distance to the nearest point of the body's volumes, so a big body beside the blast gets
  // the full push.
  Vector3 nearest = centre;
  // Makes the first volume replace the starting value whatever its distance. A body with no solid
  // volumes keeps its centre as the nearest point.
  bool first = true;
  float best = 0;
  for (physics_detail::ColliderSlot* s : slot_->solids) {
    // A blast inside the bounds is its own closest point, so the distance is 0 and the push is
    // full.
    Vector3 p = s->collider->closestPointOnBounds(blast);
    float d = glm::length(p - blast);
    if (first || d < best) {
      best = d;
      nearest = p;
      first = false;
    }
  }
  float distance = glm::length(nearest - blast);
  if (radius > 0 && distance > radius) return;
  // With force 100 and radius 10, a distance of 4 gives 60.
  float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
  // Lowering the origin tilts the direction without changing the strength. For a blast at the
  // origin, a body at (3, 0, 0) and a modifier of 4, the direction is (3, 4, 0) / 5 = (0.6, 0.8,
  // 0).
  Vector3 from = blast - Vector3(0, upwardsModifier, 0);
  Vector3 direction = centre - from;
  float length = glm::length(direction);
  // A body centred on the lowered point has no direction of its own and is pushed straight up.
  direction = length > 1e-6f ? direction / length : Vector3(0, 1, 0);
  // Applied at the centre, so a blast adds no spin.
  applyForce(direction * strength, mode);
}

}  // namespace platform
