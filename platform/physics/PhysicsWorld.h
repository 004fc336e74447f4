#pragma once
// The physics world: an engine system that steps the simulation in every fixed step, keeps
// bodies and volumes in line with their transforms, and delivers contact and trigger callbacks
// after each step. The runtime makes one with every engine it starts (platform::Runtime); it
// registers itself and is the current world until it goes:
//
//   platform::Runtime runtime;
//   platform::PhysicsWorld& physics = runtime.physics();
//
// Volumes and bodies that are already active when it is created join it at once.
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
namespace physics_detail {
struct WorldState;
}

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine, int priority = 0);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* current();

  void fixedStep(float dt) override;

  Vector3 gravity() const;
  void setGravity(const Vector3& gravity);

  // Pushes poses written by game code to the simulation now (each step does it first anyway).
  void syncTransforms();

  int bodyCount() const;
  int colliderCount() const;

  physics_detail::WorldState& state() { return *state_; }

 private:
  Engine& engine_;
  std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace platform
