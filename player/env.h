#pragma once
// Drops an environment object into place: when it starts, one copy of `enver` at its own pose.
#include "platform/core/Component.h"

namespace platform {
struct Template;
}

namespace player {

class env : public platform::Component {
 public:
  const platform::Template* enver = nullptr;  // none: nothing is created
  void start() override;
};

}  // namespace player
