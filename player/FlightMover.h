#pragma once
// What the five flight movers share: on its form object, every frame, a fixed step along the
// object's own forward axis while the mover's class-wide forward flag is set, then a fixed step
// along its own up axis while the climb flag is set. The steps are per frame, not per second,
// so flight follows the frame rate; no step runs while the game is frozen.
#include "platform/core/Component.h"

namespace player {

class FlightMover : public platform::Component {
 public:
  void awake() override;   // first enabled: both flags of the class clear
  void update() override;  // the frame's steps

 protected:
  FlightMover(bool& forwardFlag, bool& climbFlag, float forwardStep, float climbStep)
      : forward_(forwardFlag),
        climb_(climbFlag),
        forwardStep_(forwardStep),
        climbStep_(climbStep) {}

 private:
  bool& forward_;
  bool& climb_;
  float forwardStep_;
  float climbStep_;
};

}  // namespace player
