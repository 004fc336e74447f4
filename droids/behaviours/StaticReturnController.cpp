/*
 * Remembers the head's rest pose on waking and, while enabled, closes a fraction of the remaining
 * gap to it each frame, so the turn starts fast and ends softly.
 */
#include "droids/behaviours/StaticReturnController.h"

#include <algorithm>

#include "droids/core/AI.h"
#include "platform/anim/Animator.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

// The pose has to be taken before an attack turns the head, or the turret would come to rest at
// the wrong angle.
void StaticReturnController::awake() {
  if (platform::GameObject* turning = head.get())
    defaultRotation = turning->transform().localRotation();
}

void StaticReturnController::onEnable() {
  // The turret powers down straight through its animator.
  AI* brain = ai();
  if (platform::Animator* machine = brain ? brain->animator() : nullptr)
    machine->setBool("active", false);
}

void StaticReturnController::update() {
  platform::GameObject* turning = head.get();
  if (!turning) return;
  platform::Transform& pose = turning->transform();
  const float factor = std::clamp(platform::Time::deltaTime * rotationSpeed, 0.0f, 1.0f);
  // Working in local rotation keeps the rest pose fixed to the head's parent, however that is
  // turned.
  pose.setLocalRotation(platform::math::lerp(pose.localRotation(), defaultRotation, factor));
}

void StaticReturnController::checkSetup(platform::SetupCheck& check) const {
  check.require(head.get(), "head");
}
