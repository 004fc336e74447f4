/*
 * Once powered up, it steers a hovering droid through its motor each frame, and tests its weapon
 * apart from that movement.
 */
#include "droids/behaviours/HoverAttackMoveController.h"

#include "droids/IMovementMotor.h"
#include "droids/IWeapon.h"
#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "platform/core/Transform.h"

namespace math = platform::math;

void HoverAttackMoveController::update() {
  if (!PowerUpUntilReady()) return;
  AISight* eye = ai()->sight();
  if (!eye) return;
  if (IMovementMotor* drive = motor()) {
    // Inside targetDistanceMin the motor's last direction shrinks by kBrakeFactor each frame (1,
    // 0.1, 0.01); normalizing so short an offset would keep full drive.
    const platform::Vector3 toGoal = eye->GetPlayerNearestDirection(kApproachOffset);
    if (math::magnitude(toGoal) < targetDistanceMin)
      drive->setMovementDirection(drive->movementDirection() * kBrakeFactor);
    else
      drive->setMovementDirection(math::normalized(toGoal));
  }
  IWeapon* gun = weapon();
  platform::Transform* target = player();
  if (gun && target && gun->IsInRange(*target)) gun->Fire();
}
