#pragma once
// A ground agent that walks in a straight line to its destination: it accelerates up to its
// speed, brakes so it comes to rest at its stopping distance, turns toward where it goes and
// stays on the ground. The ground comes from a pluggable height function: the runtime installs a
// downward ray cast into the physics world (platform/runtime/Runtime.cpp); where it hits nothing,
// and without a runtime, the ground is flat at y = 0. Agents are stepped by the
// NavigationSystem after the components' frame steps, on scaled time.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NavigationSystem;
template <class Service, class Member>
class EngineService;

class NavMeshAgent : public Component {
 public:
  using GroundHeight = std::function<float(const Vector3& position)>;

  ~NavMeshAgent() override;

  float speed = 3.5f;          // units per second
  float angularSpeed = 120;    // degrees per second
  float acceleration = 8;      // units per second²
  float stoppingDistance = 0;  // it comes to rest this close to the destination
  float baseOffset = 0;        // height of the object above the ground
  bool autoBraking = true;
  bool updatePosition = true;  // false: only nextPosition() moves, the transform stays
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent where it is; the destination is kept

  // Sets the ground point under `target` as the destination. False when disabled.
  bool setDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // straight paths are ready at once
  void resetPath();

  // Ground distance left to the destination, known as soon as it is set; 0 without a path.
  float remainingDistance() const;
  const Vector3& velocity() const { return velocity_; }
  void setVelocity(const Vector3& v) { velocity_ = v; }
  const Vector3& nextPosition() const { return position_; }

  // Moves the agent at once by `offset` (kept on the ground), without changing its path.
  void move(const Vector3& offset);
  // Puts the agent at `position` at once and drops its path.
  void warp(const Vector3& position);

  // The ground for every agent; an empty function restores the flat default.
  static void setGroundHeight(GroundHeight height);
  static float groundHeightAt(const Vector3& position);

  void onEnable() override;
  void onDisable() override;

  // The NavigationSystem's step.
  void step(float dt);

 private:
  void syncFromTransform();
  void place(const Vector3& groundPosition);
  float horizontalDistance() const;

  Vector3 position_{0};  // on the ground
  Vector3 destination_{0};
  Vector3 velocity_{0};
  bool hasPath_ = false;
  bool placed_ = false;
  Vector3 written_{0};  // the transform position we last wrote
  int systemIndex_ = -1;
  friend class EngineService<NavigationSystem, NavMeshAgent>;
};

}  // namespace platform
