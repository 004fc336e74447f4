/*
 * Activates the AI on enabling, and once that is ready turns the head toward the player and tests
 * the weapon each frame. Firing does not wait for the head: without one, or with the player
 * outside the arc, the range test alone decides.
 */
#include "droids/behaviours/StaticAttackController.h"

#include <algorithm>

#include "droids/IWeapon.h"
#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace math = platform::math;
using platform::Vector3;

void StaticAttackController::onEnable() {
  if (AI* brain = ai()) brain->Activate(true);
}

void StaticAttackController::update() {
  AI* brain = ai();
  if (!brain || !brain->IsReady()) return;
  AISight* eye = brain->sight();
  platform::GameObject* turning = head.get();
  if (eye && turning) {
    Vector3 toPlayer = eye->playerDirection();
    if (lockVerticalRotation) toPlayer.y = 0;
    platform::Transform& pose = turning->transform();
    // At a speed of 1, a 0.02 s frame covers 2% of the way; the clamp keeps a long frame from
    // overshooting.
    const float factor = std::clamp(platform::Time::deltaTime * rotationSpeed, 0.0f, 1.0f);
    const Vector3 look = math::lerp(pose.forward(), toPlayer, factor);
    // Opposite directions can cancel out in the lerp, and a zero vector gives no rotation to look
    // along.
    if (math::sqrMagnitude(look) > math::kEpsilon * math::kEpsilon) {
      const platform::Quaternion wanted = math::lookRotation(look, platform::vec::up);
      // An arc of 90 accepts less than 45 degrees to either side; beyond that the head holds its
      // last pose.
      if (math::angle(transform().rotation(), wanted) < rotationAngle * 0.5f)
        pose.setRotation(wanted);
    }
  }
  IWeapon* gun = weapon();
  platform::Transform* target = player();
  if (gun && target && gun->IsInRange(*target)) gun->Fire();
}

void StaticAttackController::checkSetup(platform::SetupCheck& check) const {
  check.require(head.get(), "head");
}
