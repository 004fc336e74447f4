#pragma once
// The keys and gamepad buttons that press the game's on-screen buttons, named by the buttons'
// object names in the scenes of content/. The front-end turns each row into a finger on the
// centre of the visible button of that name (app/InputBindings.h); a row whose button is not
// on screen does nothing. Rows sharing a key name buttons that are never on screen together,
// so one key press never presses two buttons. Escape and the pad's B are the back key and are
// bound to no button.
#include <span>

#include "platform/ui/KeyBinding.h"

namespace content {

// The game's bindings in listing order: the front-end screens, then the city.
std::span<const platform::KeyBinding> keyBindings();

}  // namespace content
