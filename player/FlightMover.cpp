#include "player/FlightMover.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace player {

void FlightMover::awake() {
  forward_ = false;
  climb_ = false;
}

void FlightMover::update() {
  if (platform::Time::timeScale == 0) return;  // flight stands still while the game is frozen
  if (forward_) transform().translate(platform::vec::forward * forwardStep_);
  if (climb_) transform().translate(platform::vec::up * climbStep_);
}

}  // namespace player
