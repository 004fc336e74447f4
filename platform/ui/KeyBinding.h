#pragma once
// A key or gamepad button that holds an on-screen button while it is down (BoundKeyFingers does
// the holding). Content writes its table of these as data; the desktop front-end adds its own
// rows and lists them all in the README's table.
#include <optional>
#include <string_view>

#include "platform/input/Input.h"

namespace platform {

struct KeyBinding {
  std::optional<Key> key;
  std::optional<GamepadButton> padButton;
  std::string_view button;       // the on-screen button object's name; text that outlives the table
  std::string_view description;  // what the press does, for the listing ("fire", "change form")
};

}  // namespace platform
