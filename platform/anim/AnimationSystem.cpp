/*
 * Ticks the member animators in list order, passing each the same frame time.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"

namespace platform {

void AnimationSystem::frameStep(float dt) {
  const auto& animators = members();
  for (size_t i = 0; i < animators.size(); ++i) animators[i]->tick(dt);
}

}  // namespace platform
