/*
 * Turns the selector into a signed animator float each frame, so a changed selector takes effect
 * at the next update.
 */
#include "player/animationchecker.h"

#include "platform/anim/Animator.h"

namespace player {

void animationchecker::start() { anim_ = getComponent<platform::Animator>(); }

void animationchecker::update() {
  if (!anim_) return;
  if (speed == 0) anim_->setFloat("runspeed", 0);
  if (speed == 1) anim_->setFloat("runspeed", 1);
  if (speed == 2) anim_->setFloat("runspeed", -1);
}

}  // namespace player
