#pragma once
// The droids' animation state machines, one per kind, shared by every droid of that kind:
// "Base Layer" with "Inactive" (parts folded) and "Active" (parts out; a walker's legs swing as
// fast as it walks), the bool "active" that powers the droid up over 0.6 s and down again, the
// floats the motors and the hurt reaction write and the triggers they fire.
#include <memory>

#include "content/droids/DroidKinds.h"
#include "platform/anim/AnimatorController.h"

namespace content::droids {

inline constexpr float kPowerUpSeconds = 0.6f;

std::shared_ptr<const platform::AnimatorController> droidAnimation(Kind k);

}  // namespace content::droids
