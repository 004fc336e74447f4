/*
 * Ties the simulation state to the engine. Construction registers the system and brings in what is
 * already running in the active and persistent scenes; after that each fixed step goes straight to
 * the state. A single file-level pointer records the current world, and the newest world takes it
 * over.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"
#include "platform/physics/bullet/WorldState.h"

namespace platform {
namespace {

PhysicsWorld* currentWorld = nullptr;

// Visits an object before its children and tests by dynamic_cast, so asking for Collider finds
// every kind of volume. An object without a match still has its children searched.
template <class T, class F>
void forEachRunning(GameObject& o, F&& f) {
  for (const auto& c : o.components())
    if (auto* typed = dynamic_cast<T*>(c.get());
        typed && !typed->destroyed() && typed->isActiveAndEnabled())
      f(*typed);
  for (Transform* child : o.transform().children()) forEachRunning<T>(child->gameObject(), f);
}

// Bodies first, so volumes join straight onto them; vehicles last.
void joinScene(physics_detail::WorldState& state, Scene& scene) {
  for (GameObject* root : scene.roots())
    forEachRunning<Rigidbody>(*root, [&](Rigidbody& rb) { state.addBody(rb); });
  for (GameObject* root : scene.roots())
    forEachRunning<Collider>(*root, [&](Collider& c) { state.addCollider(c); });
  for (GameObject* root : scene.roots())
    forEachRunning<VehicleBody>(*root, [&](VehicleBody& v) { state.addVehicle(v); });
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine, int priority)
    : engine_(engine), state_(std::make_unique<physics_detail::WorldState>(engine)) {
  // Set before the scenes join, so current() already returns this world while bodies and volumes
  // are being added.
  currentWorld = this;
  engine.addSystem(this, priority);
  joinScene(*state_, engine.activeScene());
  joinScene(*state_, engine.persistentScene());
}

PhysicsWorld::~PhysicsWorld() {
  // The engine is touched only if it is still the current one.
  if (Engine::current() == &engine_) engine_.removeSystem(this);
  // The state is destroyed while current() can still return this world; the pointer is cleared
  // afterwards, and only if no newer world has replaced it.
  state_.reset();
  if (currentWorld == this) currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }

void PhysicsWorld::fixedStep(float dt) { state_->step(dt); }

Vector3 PhysicsWorld::gravity() const { return physics_detail::toVec(state_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vector3& gravity) { Physics::setGravity(gravity); }

void PhysicsWorld::syncTransforms() { state_->syncFromTransforms(); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(state_->liveBodies.size()); }

int PhysicsWorld::colliderCount() const { return static_cast<int>(state_->liveColliders.size()); }

}  // namespace platform
