#pragma once
// Sets its animator's "runspeed" every frame by a selector: 0 stands, 1 runs forward, 2 runs
// backward; any other value sets nothing.
#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace player {

class animationchecker : public platform::Component {
 public:
  int speed = 0;          // the selector
  void start() override;  // takes the animator of its own object
  void update() override;

 private:
  platform::Animator* anim_ = nullptr;
};

}  // namespace player
