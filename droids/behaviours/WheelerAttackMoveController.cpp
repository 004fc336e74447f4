/*
 * Each frame past the power-up gate picks one of three branches by flat distance and sight: close
 * range, chase, or the lost-track clock. The motor's facing is set last, whichever branch ran.
 */
#include "droids/behaviours/WheelerAttackMoveController.h"

#include "droids/IMovementMotor.h"
#include "droids/IWeapon.h"
#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace math = platform::math;
using platform::Vector3;

void WheelerAttackMoveController::update() {
  if (!PowerUpUntilReady()) return;
  AI* brain = ai();
  AISight* eye = brain->sight();
  if (!eye) return;
  IMovementMotor* drive = motor();
  const Vector3 toPlayer = eye->playerDirection();
  Vector3 flat(toPlayer.x, 0, toPlayer.z);
  const float distance = math::magnitude(flat);
  flat = math::normalized(flat);  // the player straight above gives no direction, not NaN
  const Vector3 playerVelocity = eye->playerVelocity();

  // The two limits overlap: with 2 and 3, a droid at 2.5 still chases on its way in, but stays in
  // range on the way out.
  if (inRange && distance > targetDistanceMax) inRange = false;
  if (inRange || distance < targetDistanceMin) {
    inRange = true;
    // Beyond 160 degrees the velocity points almost back at the droid, so moving along it is a
    // retreat.
    const bool headOn = math::angle(flat, playerVelocity) > kHeadOnAngle;
    if (drive)
      drive->setMovementDirection(headOn ? math::normalized(playerVelocity) * kBackOffSpeed
                                         : platform::vec::zero);
    IWeapon* gun = weapon();
    platform::Transform* target = player();
    if (gun && target) {
      gun->Seek(*target);
      if (gun->IsInRange(*target)) gun->Fire();
    }
  } else if (eye->playerVisible()) {
    if (drive) drive->setMovementDirection(flat);
    lostTime = -1;
  } else {
    const auto now = static_cast<float>(platform::Time::time);
    if (lostTime < 0) lostTime = now;
    if (now > lostTime + kLostAfter) {
      // Cleared before the report, since OnLostTrack can disable this behaviour and the next loss
      // needs a fresh clock.
      lostTime = -1;
      brain->OnLostTrack();
    }
  }
  if (drive) drive->setFacingDirection(flat);
}
