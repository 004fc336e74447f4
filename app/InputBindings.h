#pragma once
// Keys and gamepad buttons that press on-screen controls. Content provides the table (data, so
// the README can list it); the front-end turns a bound key or pad button going down into a
// press of the named button object: a finger put on the centre of the active, interactable
// button of that name, lifted when the key goes up. A key bound to nothing on screen in this
// scene does nothing. Keys the front-end keeps for itself: F3 (frame-time overlay), F11
// (fullscreen); Escape is always the device back key.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace app {

struct InputBinding {
  std::optional<platform::Key> key;
  std::optional<platform::GamepadButton> padButton;
  std::string button;       // the on-screen button object's name
  std::string description;  // what it does, for the listing ("fire", "change form")
};

using InputBindings = std::vector<InputBinding>;

// A Markdown table of the bindings, ready for the README:
//   | Key | Gamepad | Presses | Does |
std::string listBindings(const InputBindings& bindings);

}  // namespace app
