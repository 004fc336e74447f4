#pragma once
// Where positional sounds are heard from: put one on the main camera. With several enabled the
// first one enabled is used; with none, the listener stands at the origin facing forward.
#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
