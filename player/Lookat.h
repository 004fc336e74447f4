#pragma once
// Keeps its object looking at the player, world up as up.
#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace player {

class Lookat : public platform::Component {
 public:
  platform::GameObject* player = nullptr;  // none: the step is skipped
  void update() override;
};

}  // namespace player
