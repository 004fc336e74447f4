/*
 * Brings a droid back after a chase, in one of three ways chosen on enabling and kept until the
 * next enabling. The agent way only watches the distance left on a path set once, while the other
 * two write a fresh direction to the motor each frame. The agent and home ways finish through
 * arrive(), which deactivates the AI and disables this behaviour; the patrol way has no end.
 */
#include "droids/behaviours/ReturnMoveController.h"

#include <algorithm>

#include "droids/IMovementMotor.h"
#include "droids/behaviours/PatrolRoute.h"
#include "droids/core/AI.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace math = platform::math;
using platform::Vector3;

void ReturnMoveController::onEnable() {
  AI* brain = ai();
  // A usable agent takes precedence even when a patrol route is set, and then walks to the spawn
  // position.
  if (brain && brain->SupportsNavMesh()) {
    brain->agent()->setDestination(brain->spawnPos());
    onUpdate = Variant::Agent;
  } else {
    onUpdate = patrolRoute ? Variant::Patrol : Variant::Home;
  }
}

void ReturnMoveController::update() {
  if (!PowerUpUntilReady()) return;
  switch (onUpdate) {
    case Variant::Agent:
      agentStep();
      break;
    case Variant::Home:
      homeStep();
      break;
    case Variant::Patrol:
      patrolStep();
      break;
  }
}

void ReturnMoveController::arrive() {
  ai()->Activate(false);
  setEnabled(false);
}

void ReturnMoveController::agentStep() {
  platform::NavMeshAgent* walker = ai()->agent();
  if (!walker) return;
  // At a stopping distance of 0 the remaining distance only reaches it, never goes below.
  if (walker->remainingDistance() <= walker->stoppingDistance) arrive();
}

void ReturnMoveController::homeStep() {
  platform::Transform* body = character();
  if (!body) return;
  Vector3 toHome = ai()->spawnPos() - body->position();
  toHome.y = 0;
  // Offsets longer than 1 are cut to length 1, while shorter ones stay as they are, so the droid
  // slows over the last unit.
  if (math::sqrMagnitude(toHome) > 1) toHome = math::normalized(toHome);
  IMovementMotor* drive = motor();
  if (drive) drive->setMovementDirection(toHome);
  // The test still holds after the cut: a far droid's offset has length 1, well above kHomeRadius.
  if (math::sqrMagnitude(toHome) < kHomeRadius * kHomeRadius) {
    if (drive) {
      // The motor is cleared first, because once disabled this behaviour writes no further
      // direction to it.
      drive->setMovementTarget(platform::vec::zero);
      drive->setMovementDirection(platform::vec::zero);
    }
    arrive();
  }
}

void ReturnMoveController::patrolStep() {
  PatrolRoute* route = patrolRoute.get();
  platform::Transform* body = character();
  if (!route || !body || route->count() == 0) return;
  const int count = route->count();
  // The route may have been shortened since the index was set.
  if (nextPatrolPoint < 0 || nextPatrolPoint >= count) nextPatrolPoint = 0;
  Vector3 toPoint = route->GetPoint(nextPatrolPoint) - body->position();
  toPoint.y = 0;
  if (math::sqrMagnitude(toPoint) < patrolPointRadius * patrolPointRadius) {
    // With three points, pingPong visits 0, 1, 2, 1, 0, 1: stepping to 3 turns back to 1, and
    // stepping to -1 turns forward to 1. Without it, 3 wraps to 0.
    nextPatrolPoint += patrolDirection;
    // A one-point route holds at its point instead of stepping outside the list.
    if (nextPatrolPoint < 0) {
      nextPatrolPoint = std::min(1, count - 1);
      patrolDirection = 1;
    }
    if (nextPatrolPoint >= count) {
      if (route->pingPong) {
        patrolDirection = -1;
        nextPatrolPoint = std::max(count - 2, 0);
      } else {
        nextPatrolPoint = 0;
      }
    }
  }
  // On the frame of an arrival this still steers to the point just reached; the new index counts
  // from the next frame.
  if (math::sqrMagnitude(toPoint) > 1) toPoint = math::normalized(toPoint);
  if (IMovementMotor* drive = motor()) {
    drive->setMovementDirection(toPoint);
    drive->setFacingDirection(toPoint);
  }
}
