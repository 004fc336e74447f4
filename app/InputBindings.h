#pragma once
// Keys and gamepad buttons that press on-screen controls. Content provides the table (data, so
// the README can list it); the front-end hands it to platform::BoundKeyFingers, which holds the
// named button with a finger on its centre while the key is down. A key bound to nothing on screen
// in this scene does nothing. Keys the front-end keeps for itself: F3 (frame-time overlay), F11
// (fullscreen); Escape is always the device back key.
#include <string>
#include <vector>

#include "platform/ui/KeyBinding.h"

namespace app {

using InputBindings = std::vector<platform::KeyBinding>;

// A Markdown table of the bindings, ready for the README:
//   | Key | Gamepad | Presses | Does |
std::string listBindings(const InputBindings& bindings);

}  // namespace app
