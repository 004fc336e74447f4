/*
 * The minus sign reverses the turn: 50 over 0.02 s gives -1 degree.
 */
#include "player/rotation1.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace player {

void rotation1::update() {
  transform().rotate(platform::vec::up, -(platform::Time::deltaTime * static_cast<float>(speed)));
}

}  // namespace player
