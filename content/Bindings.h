#pragma once
// The keys and gamepad buttons that press the game's on-screen buttons, named by the buttons'
// object names in the scenes of content/. The front-end turns each row into a finger on the
// centre of the visible button of that name (app/InputBindings.h); a row whose button is not
// on screen does nothing. Rows sharing a key name buttons that are never on screen together,
// so one key press never presses two buttons. Escape and the pad's B are the back key and are
// bound to no button.
#include <optional>
#include <span>
#include <string_view>

#include "platform/input/Input.h"

namespace content {

struct KeyBinding {
  std::optional<platform::Key> key;
  std::optional<platform::GamepadButton> padButton;
  std::string_view button;       // the on-screen button object's name
  std::string_view description;  // what the press does, for the listing
};

// The game's bindings in listing order: the front-end screens, then the city.
std::span<const KeyBinding> keyBindings();

}  // namespace content
