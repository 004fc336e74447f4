/*
 * Flips one animator bool on and off. The animator is looked up only on the first enable, so calls
 * made before that do nothing.
 */
#include "player/Tranformationplayer.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace player {

void Tranformationplayer::onEnable() {
  if (looked_) return;
  looked_ = true;
  anim = getComponent<platform::Animator>();
}

void Tranformationplayer::play_transformation() {
  if (anim) anim->setBool("start", true);
}

void Tranformationplayer::off_transformation() {
  if (anim) anim->setBool("start", false);
}

}  // namespace player
