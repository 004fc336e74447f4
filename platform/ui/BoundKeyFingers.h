#pragma once
// Keys and pad buttons that hold on-screen buttons. A bound key going down puts a finger on the
// centre of the pressable button its row names (UiSystem::pressPoint), if one is on screen now;
// the key going up lifts that finger where it went down. The button is therefore held exactly as
// long as the key (onPress, then onRelease) and clicked when the key comes up, like a finger
// would. A key bound to nothing on screen does nothing. The fingers are touches of the input
// queue, so a recording of the keys replays the same presses.
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/ui/KeyBinding.h"

namespace platform {

class BoundKeyFingers {
 public:
  static constexpr int kFirstTouchId = 100;  // row i is finger 100 + i, clear of the device's

  void setBindings(std::span<const KeyBinding> bindings);

  // A key or pad button went down or up; feeds the fingers of the rows it matches to `queue`.
  void key(Key key, bool down, InputQueue& queue);
  void padButton(GamepadButton button, bool down, InputQueue& queue);

 private:
  template <class Matches>
  void apply(const Matches& matches, bool down, InputQueue& queue);

  std::vector<KeyBinding> bindings_;
  std::vector<std::optional<Vector2>> heldAt_;  // where each row's finger is down
};

}  // namespace platform
