#pragma once
// One device event as the app feeds it to the engine, records it and replays it. Positions are
// pixels with the origin at the bottom left, as the engine reads them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Input.h"

namespace app {

struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,  // the mouse (x, y)
    TouchDown,
    TouchMove,
    TouchUp,  // a finger (id, x, y)
    KeyDown,
    KeyUp,  // key
    BackDown,
    BackUp,  // the device back key
    PadDown,
    PadUp,         // button
    PadAxis,       // axis, value
    PadConnected,  // id: 1 connected, 0 not
    Size,          // the screen: x = width, y = height
    FocusLost,     // the program went to the background
    FocusGained,   // and came back
  };
  Kind kind = Kind::PointerMove;
  int id = 0;
  float x = 0, y = 0;
  platform::Key key = platform::Key::Unknown;
  platform::GamepadButton button = platform::GamepadButton::A;
  platform::GamepadAxis axis = platform::GamepadAxis::LeftX;
  float value = 0;

  static InputEvent pointer(Kind kind, float x, float y);
  static InputEvent size(int width, int height);
};

void applyTo(const InputEvent& event, platform::InputQueue& queue);

// The line-format words for an event ("pointer-down 10 20"), and back.
std::string formatEvent(const InputEvent& event);
// Parses the words after a frame stamp; on failure says why in `error`.
std::optional<InputEvent> parseEvent(std::string_view words, std::string& error);

// Names of keys, pad buttons and axes as the recordings and the bindings listing write them:
// the enumerators' names ("A", "Num1", "Escape", "F3", "LeftShoulder", "TriggerLeft").
std::string_view keyName(platform::Key key);
std::optional<platform::Key> keyFromName(std::string_view name);
std::string_view padButtonName(platform::GamepadButton button);
std::optional<platform::GamepadButton> padButtonFromName(std::string_view name);
std::string_view padAxisName(platform::GamepadAxis axis);
std::optional<platform::GamepadAxis> padAxisFromName(std::string_view name);

}  // namespace app
