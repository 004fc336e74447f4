#pragma once
// Button-driven animation: each operation fires the animator trigger of its own name.
#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace player {

class AnimationController : public platform::Component {
 public:
  platform::Animator* animator = nullptr;  // the animator of its own object (first enable)

  void onEnable() override;

  void go();
  void back();
  void left();
  void right();

 private:
  void fire(const char* trigger);
  bool firstEnabled_ = false;
};

}  // namespace player
