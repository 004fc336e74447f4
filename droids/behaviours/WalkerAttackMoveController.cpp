/*
 * Runs a walking droid's fight: a pause on noticing the player, then a chase, then close combat
 * with back-off and sidesteps, and a handover once the player is lost or dead. decide() makes the
 * same choices for both ways of walking; only the last step differs, moving the agent directly or
 * giving the motor a direction.
 */
#include "droids/behaviours/WalkerAttackMoveController.h"

#include "droids/IMovementMotor.h"
#include "droids/IWeapon.h"
#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace math = platform::math;
using platform::Vector3;

float WalkerAttackMoveController::SidestepFactor(float now) {
  // Swings steadily between -1 and kSidestepPeriod - 1 as time passes; the sign picks the side.
  return math::pingPong(now, kSidestepPeriod) - 1;
}

void WalkerAttackMoveController::onEnable() {
  inRange = false;
  // Starts the pause that decide() waits out, so each enabling brings a new one.
  noticePlayerTime = static_cast<float>(platform::Time::time);
  AI* brain = ai();
  onUpdate = brain && brain->SupportsNavMesh() ? Variant::Agent : Variant::Motor;
  // The way home the return behaviour set would pull against the chase.
  if (onUpdate == Variant::Agent) brain->agent()->resetPath();
}

void WalkerAttackMoveController::update() {
  if (!PowerUpUntilReady()) return;
  decide(onUpdate == Variant::Agent);
  AI* brain = ai();
  AISight* eye = brain->sight();
  AIBehaviour* home = brain->behaviourOnLostTrack.get();
  // A dead player starts the return behaviour directly, without waiting for the lost-track time.
  if (eye && eye->IsPlayerDead() && home && !home->enabled()) home->setEnabled(true);
}

void WalkerAttackMoveController::decide(bool useAgent) {
  AI* brain = ai();
  AISight* eye = brain->sight();
  IMovementMotor* drive = motor();
  platform::NavMeshAgent* walker = useAgent ? brain->agent() : nullptr;
  if (useAgent && !walker) return;  // the agent went away: nothing to walk
  const auto now = static_cast<float>(platform::Time::time);
  if (now < noticePlayerTime + kNoticePause) {
    // It stands and looks first.
    if (!useAgent && drive) drive->setMovementDirection(platform::vec::zero);
    return;
  }
  if (!eye) return;

  const Vector3 toPlayer = eye->playerDirection();
  Vector3 flat(toPlayer.x, 0, toPlayer.z);
  const float distance = math::magnitude(flat);
  flat = math::normalized(flat);
  const Vector3 playerVelocity = eye->playerVelocity();
  platform::Transform* target = player();

  bool chosen = false;  // a movement was decided this frame
  Vector3 move = platform::vec::zero;
  // Two limits keep the droid from flickering between chase and combat: with 5 and 8, say, combat
  // starts below 5 and lasts until the distance passes 8.
  if (inRange && distance > targetDistanceMax) inRange = false;
  if (inRange || distance < targetDistanceMin) {
    inRange = true;
    chosen = true;
    // flat points from droid to player, so a wide angle means the player is closing in, and moving
    // along the player's velocity backs away. Failing that, a player facing the droid makes it
    // sidestep; otherwise it stands still.
    if (math::angle(flat, playerVelocity) > kHeadOnAngle) {
      move = math::normalized(playerVelocity) * kBackOffSpeed;
    } else if (target && math::angle(target->forward(), flat) > kHeadOnAngle) {
      move = character() ? character()->right() * SidestepFactor(now) : platform::vec::zero;
    }
    IWeapon* gun = weapon();
    if (gun && target) {
      if (!useAgent) gun->Seek(*target);
      if (gun->IsInRange(*target)) gun->Fire();
    }
  } else if (eye->playerVisible()) {
    chosen = true;
    move = flat;
    lostPlayerTime = -1;
  } else {
    // A value of -1 means no loss is being timed; the first frame out of sight stores the time,
    // and track is lost once more than kLostAfter has passed.
    if (lostPlayerTime < 0) lostPlayerTime = now;
    if (now > lostPlayerTime + kLostAfter) {
      lostPlayerTime = -1;
      brain->OnLostTrack();
    }
  }

  // While a loss is being timed nothing is chosen, so the motor keeps its last direction and the
  // agent gets no move.
  if (chosen) {
    if (useAgent)
      // The chosen vector is a velocity in agent speeds: moved for this frame only.
      walker->move(move * walker->speed * platform::Time::deltaTime);
    else if (drive)
      drive->setMovementDirection(move);
  }
  if (drive) drive->setFacingDirection(flat);
}
