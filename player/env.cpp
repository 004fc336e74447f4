/*
 * Spawns the copy once, at the pose held when start runs.
 */
#include "player/env.h"

#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace player {

void env::start() {
  if (enver) platform::instantiate(*enver, transform().position(), transform().rotation());
}

}  // namespace player
