/*
 * Moves an agent over the ground toward its destination and writes the result to its transform.
 * Each step first takes over a transform moved from outside, then works out the wanted velocity,
 * limits the change by the acceleration, and moves and turns. Changes of position go through
 * place(), which puts the agent on the ground and remembers what it wrote, so that
 * syncFromTransform() can tell foreign moves from its own. The height function is shared by all
 * agents.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavigationSystem.h"

namespace platform {
namespace {
// A local static is built on first use, so the function can be set at any point of start-up.
NavMeshAgent::GroundHeight& groundFunction() {
  static NavMeshAgent::GroundHeight height;
  return height;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() { NavigationSystem::instance().remove(this); }

void NavMeshAgent::setGroundHeight(GroundHeight height) { groundFunction() = std::move(height); }

float NavMeshAgent::groundHeightAt(const Vector3& position) {
  const GroundHeight& height = groundFunction();
  return height ? height(position) : 0.0f;
}

void NavMeshAgent::onEnable() {
  // Forces the sync to read the transform, wherever the object went while disabled.
  placed_ = false;
  syncFromTransform();
  NavigationSystem::instance().add(this);
}

void NavMeshAgent::onDisable() {
  velocity_ = vec::zero;
  NavigationSystem::instance().remove(this);
}

void NavMeshAgent::place(const Vector3& p) {
  // position_ lies on the ground itself; baseOffset is added only to what the transform gets.
  position_ = {p.x, groundHeightAt(p), p.z};
  placed_ = true;
  if (updatePosition) {
    written_ = position_ + Vector3(0, baseOffset, 0);
    transform().setPosition(written_);
  }
}

void NavMeshAgent::syncFromTransform() {
  // With updatePosition off the transform is read just once, for the first placement; after that
  // position_ leads.
  if (!updatePosition && placed_) return;
  const Vector3 at = transform().position();
  // A transform moved by someone else (or never placed) puts the agent where it now stands.
  if (!placed_ || at != written_) place(at);
}

bool NavMeshAgent::setDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) return false;
  destination_ = {target.x, groundHeightAt(target), target.z};
  hasPath_ = true;
  return true;
}

void NavMeshAgent::resetPath() { hasPath_ = false; }

float NavMeshAgent::horizontalDistance() const {
  // Reading the transform lets a move made since the last step count at once. Height is ignored.
  const Vector3 from = updatePosition ? transform().position() : position_;
  const float dx = destination_.x - from.x;
  const float dz = destination_.z - from.z;
  return std::sqrt(dx * dx + dz * dz);
}

float NavMeshAgent::remainingDistance() const { return hasPath_ ? horizontalDistance() : 0.0f; }

void NavMeshAgent::move(const Vector3& offset) {
  syncFromTransform();
  place(position_ + offset);
}

void NavMeshAgent::warp(const Vector3& position) {
  hasPath_ = false;
  velocity_ = vec::zero;
  place(position);
}

void NavMeshAgent::step(float dt) {
  // Comes before the early returns, so a paused or stopped agent still follows a transform that
  // was moved.
  syncFromTransform();
  if (dt <= 0) return;
  if (isStopped) {
    velocity_ = vec::zero;
    return;
  }

  Vector3 toGoal{0};
  float distance = 0;
  Vector3 desired{0};
  if (hasPath_) {
    toGoal = destination_ - position_;
    toGoal.y = 0;
    distance = glm::length(toGoal);
    const float room = distance - stoppingDistance;
    if (room > 1e-4f && distance > 1e-6f) {
      // The braking limit is the speed from which the agent can just stop in the room left: with
      // acceleration 8 and room 0.25 it is sqrt(2 * 8 * 0.25) = 2 units per second.
      float target = speed;
      // Brake so that the agent comes to rest at the stopping distance.
      if (autoBraking && acceleration > 0)
        target = std::min(target, std::sqrt(2 * acceleration * room));
      desired = toGoal / distance * target;
    }
  }

  if (acceleration > 0) {
    Vector3 change = desired - velocity_;
    // At acceleration 8 and a dt of 0.02 the velocity changes by at most 0.16 a step. An
    // acceleration of zero or less means no limit.
    const float most = acceleration * dt;
    const float size = glm::length(change);
    if (size > most) change *= most / size;
    velocity_ += change;
  } else {
    velocity_ = desired;
  }
  if (glm::length(velocity_) < 1e-3f && glm::length(desired) == 0) velocity_ = vec::zero;

  Vector3 offset = velocity_ * dt;
  offset.y = 0;
  if (hasPath_) {
    // Braking comes to rest at the stopping distance, never inside it; without braking the
    // agent may coast into it, but never past the destination.
    const float limit = autoBraking ? std::max(distance - stoppingDistance, 0.0f) : distance;
    // Lands exactly on the limit instead of stepping over it. A limit of zero holds the agent in
    // place. The path is kept on arrival, so hasPath() stays true.
    if (glm::length(offset) >= limit) {
      offset = distance > 1e-6f ? toGoal / distance * limit : vec::zero;
      velocity_ = vec::zero;
    }
  }
  if (offset != vec::zero) place(position_ + offset);

  const Vector3 flat{velocity_.x, 0, velocity_.z};
  if (updateRotation && glm::length(flat) > 1e-3f) {
    // Zero degrees faces +Z and 90 faces +X, hence x before z. The rotation written below has no
    // pitch or roll, so any tilt is lost.
    const float heading = std::atan2(flat.x, flat.z) * math::kRad2Deg;
    const float yaw = transform().eulerAngles().y;
    transform().setRotation(
        math::euler(0, math::moveTowardsAngle(yaw, heading, angularSpeed * dt), 0));
  }
}

}  // namespace platform
