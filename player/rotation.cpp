/*
 * Turns by speed times frame time: 50 over 0.02 s is 1 degree.
 */
#include "player/rotation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace player {

void rotation::update() {
  transform().rotate(platform::vec::right, platform::Time::deltaTime * static_cast<float>(speed));
}

}  // namespace player
