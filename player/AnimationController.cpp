/*
 * Passes four parameterless operations on as animator triggers, using the animator looked up at
 * the first enable.
 */
#include "player/AnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace player {

void AnimationController::onEnable() {
  if (firstEnabled_) return;
  firstEnabled_ = true;
  animator = getComponent<platform::Animator>();
}

void AnimationController::go() { fire("go"); }
void AnimationController::back() { fire("back"); }
void AnimationController::left() { fire("left"); }
void AnimationController::right() { fire("right"); }

void AnimationController::fire(const char* trigger) {
  // Without an animator the trigger is dropped, not kept for later.
  if (animator) animator->setTrigger(trigger);
}

}  // namespace player
