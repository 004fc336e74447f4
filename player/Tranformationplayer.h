#pragma once
// On the animated robot of a change from the robot: its animator's bool "start" plays the
// robot's transformation while true.
#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace player {

class Tranformationplayer : public platform::Component {
 public:
  void onEnable() override;  // first enabled: takes the animator of its own object

  void play_transformation();
  void off_transformation();

 private:
  platform::Animator* anim = nullptr;
  bool looked_ = false;
};

}  // namespace player
