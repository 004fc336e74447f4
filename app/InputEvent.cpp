/*
 * Turns input events into lines of text and back, and feeds them to the engine's input queue.
 * kVerbs ties each event kind to its first word, and the name tables supply the words for keys,
 * buttons and axes; formatEvent() and parseEvent() share both, so each reads what the other
 * writes. The two switches must agree on the number and order of words for every kind.
 * parseEvent() checks counts, names and ranges, while applyTo() passes on whatever the event
 * holds.
 */
#include "app/InputEvent.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace app {
namespace {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::Key;

// Indexed by the enumerator's value, so the order must follow platform::Key exactly. Too many
// names fail to compile, but too few only leave empty names at the end, and a swapped pair would
// silently change what a recorded line means.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown",   "A",          "B",        "C",         "D",       "E",        "F",
    "G",         "H",          "I",        "J",         "K",       "L",        "M",
    "N",         "O",          "P",        "Q",         "R",       "S",        "T",
    "U",         "V",          "W",        "X",         "Y",       "Z",        "Num0",
    "Num1",      "Num2",       "Num3",     "Num4",      "Num5",    "Num6",     "Num7",
    "Num8",      "Num9",       "Space",    "Enter",     "Escape",  "Tab",      "Backspace",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up",
    "Down",      "Left",       "Right",    "F1",        "F2",      "F3",       "F4",
    "F5",        "F6",         "F7",       "F8",        "F9",      "F10",      "F11",
    "F12"};

// Same rule as kKeyNames: the position is the GamepadButton value.
constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kPadNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};

// The reverse lookup: the index of the matching name becomes the enumerator. The match is exact,
// including case, so "escape" does not find "Escape".
template <class E, size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

struct Verb {
  std::string_view word;
  InputEvent::Kind kind;
};
// Needs one row for each Kind. A kind without a row would be written without its first word and
// could never be read back.
constexpr Verb kVerbs[] = {
    {"pointer-down", InputEvent::Kind::PointerDown},
    {"pointer-move", InputEvent::Kind::PointerMove},
    {"pointer-up", InputEvent::Kind::PointerUp},
    {"touch-down", InputEvent::Kind::TouchDown},
    {"touch-move", InputEvent::Kind::TouchMove},
    {"touch-up", InputEvent::Kind::TouchUp},
    {"key-down", InputEvent::Kind::KeyDown},
    {"key-up", InputEvent::Kind::KeyUp},
    {"back-down", InputEvent::Kind::BackDown},
    {"back-up", InputEvent::Kind::BackUp},
    {"pad-down", InputEvent::Kind::PadDown},
    {"pad-up", InputEvent::Kind::PadUp},
    {"pad-axis", InputEvent::Kind::PadAxis},
    {"pad-connected", InputEvent::Kind::PadConnected},
    {"size", InputEvent::Kind::Size},
    {"focus-lost", InputEvent::Kind::FocusLost},
    {"focus-gained", InputEvent::Kind::FocusGained},
};

// Shortest text that reads back as the same float.
std::string formatFloat(float v) {
  char buf[32];
  // Six digits are enough for most screen positions, and nine are enough for any finite float. For
  // 1234567, six digits give 1.23457e+06, which reads back as 1234570, so the loop goes on to
  // seven and gets 1234567.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

// The whole word must be a number: "12px" stops strtof early and fails. Infinities, NaN and values
// too large for a float, such as "1e50", are refused as well. `out` is written even on failure, so
// callers must use it only after a true result.
bool parseFloatWord(const std::string& word, float& out) {
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

bool parseIntWord(const std::string& word, int& out) {
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  // The limits keep the value within int. A number too long for strtol comes back as the largest
  // or smallest long, which also falls outside them. `out` is left alone on failure.
  if (word.empty() || end != word.c_str() + word.size() || v < -1000000000 || v > 1000000000)
    return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// The kind is taken as given, so the caller must pass one that uses only x and y; the other fields
// keep their defaults.
InputEvent InputEvent::pointer(Kind kind, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

// Width and height travel in the float fields x and y, which hold whole numbers of this size
// exactly; applyTo() and formatEvent() cast them back to int.
InputEvent InputEvent::size(int width, int height) {
  InputEvent e;
  e.kind = Kind::Size;
  e.x = static_cast<float>(width);
  e.y = static_cast<float>(height);
  return e;
}

// One event makes one queue call. The switch has no default, so a compiler that checks enum
// switches can point out a new Kind that is not handled here.
void applyTo(const InputEvent& e, platform::InputQueue& q) {
  platform::Vector2 p(e.x, e.y);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      q.pointerDown(p);
      break;
    case InputEvent::Kind::PointerMove:
      q.pointerMove(p);
      break;
    case InputEvent::Kind::PointerUp:
      q.pointerUp(p);
      break;
    case InputEvent::Kind::TouchDown:
      q.touchDown(e.id, p);
      break;
    case InputEvent::Kind::TouchMove:
      q.touchMove(e.id, p);
      break;
    case InputEvent::Kind::TouchUp:
      q.touchUp(e.id, p);
      break;
    case InputEvent::Kind::KeyDown:
      q.key(e.key, true);
      break;
    case InputEvent::Kind::KeyUp:
      q.key(e.key, false);
      break;
    case InputEvent::Kind::BackDown:
      q.back(true);
      break;
    case InputEvent::Kind::BackUp:
      q.back(false);
      break;
    case InputEvent::Kind::PadDown:
      q.gamepadButton(e.button, true);
      break;
    case InputEvent::Kind::PadUp:
      q.gamepadButton(e.button, false);
      break;
    case InputEvent::Kind::PadAxis:
      q.gamepadAxis(e.axis, e.value);
      break;
    case InputEvent::Kind::PadConnected:
      q.gamepadConnected(e.id != 0);
      break;
    case InputEvent::Kind::Size:
      q.screenSize(static_cast<int>(e.x), static_cast<int>(e.y));
      break;
    case InputEvent::Kind::FocusLost:
    case InputEvent::Kind::FocusGained:
      q.focus(e.kind == InputEvent::Kind::FocusGained);
      break;
  }
}

// Writes the verb, then the fields its kind uses, each after one space: a PadAxis event for
// TriggerLeft at 0.5 becomes "pad-axis TriggerLeft 0.5". Fields the kind does not use are not
// recorded.
std::string formatEvent(const InputEvent& e) {
  std::string out;
  for (const Verb& v : kVerbs)
    if (v.kind == e.kind) out = v.word;
  auto add = [&out](std::string_view word) {
    out += ' ';
    out += word;
  };
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::PointerUp:
      add(formatFloat(e.x));
      add(formatFloat(e.y));
      break;
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
      add(std::to_string(e.id));
      add(formatFloat(e.x));
      add(formatFloat(e.y));
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      add(keyName(e.key));
      break;
    case InputEvent::Kind::BackDown:
    case InputEvent::Kind::BackUp:
    case InputEvent::Kind::FocusLost:
    case InputEvent::Kind::FocusGained:
      break;
    case InputEvent::Kind::PadDown:
    case InputEvent::Kind::PadUp:
      add(padButtonName(e.button));
      break;
    case InputEvent::Kind::PadAxis:
      add(padAxisName(e.axis));
      add(formatFloat(e.value));
      break;
    case InputEvent::Kind::PadConnected:
      // Any id other than 0 is written as 1, since parseEvent() accepts only these two words.
      add(e.id ? "1" : "0");
      break;
    case InputEvent::Kind::Size:
      add(std::to_string(static_cast<int>(e.x)));
      add(std::to_string(static_cast<int>(e.y)));
      break;
  }
  return out;
}

// Splits the line at white space, finds the verb, then reads its arguments by kind. Repeated
// spaces do not matter, but a missing or extra word is an error. `error` is set on every failure
// and left as it was on success.
std::optional<InputEvent> parseEvent(std::string_view line, std::string& error) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) {
    error = "missing event";
    return std::nullopt;
  }
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs)
    if (v.word == w[0]) verb = &v;
  if (!verb) {
    error = "unknown event '" + w[0] + "'";
    return std::nullopt;
  }
  InputEvent e;
  e.kind = verb->kind;
  // n counts the words after the verb, so "size 1280 720" has three words and passes need(2). It
  // must come first in each condition: the || then stops before w[1] or w[2] is read from a line
  // that is too short.
  auto need = [&](size_t n, const char* what) {
    if (w.size() == n + 1) return true;
    error = w[0] + " needs " + what;
    return false;
  };
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::PointerUp:
      if (!need(2, "X Y") || !parseFloatWord(w[1], e.x) || !parseFloatWord(w[2], e.y)) {
        // Overwrites need()'s text with the same words, so that a bad number gets a message too;
        // the parse helpers set none.
        error = w[0] + " needs X Y";
        return std::nullopt;
      }
      break;
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
      if (!need(3, "ID X Y") || !parseIntWord(w[1], e.id) || !parseFloatWord(w[2], e.x) ||
          !parseFloatWord(w[3], e.y)) {
        error = w[0] + " needs ID X Y";
        return std::nullopt;
      }
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      if (!need(1, "a key name")) return std::nullopt;
      auto key = keyFromName(w[1]);
      if (!key) {
        error = "unknown key '" + w[1] + "'";
        return std::nullopt;
      }
      e.key = *key;
      break;
    }
    case InputEvent::Kind::BackDown:
    case InputEvent::Kind::BackUp:
    case InputEvent::Kind::FocusLost:
    case InputEvent::Kind::FocusGained:
      // "back-down 1" fails here with "back-down needs nothing more".
      if (!need(0, "nothing more")) return std::nullopt;
      break;
    case InputEvent::Kind::PadDown:
    case InputEvent::Kind::PadUp: {
      if (!need(1, "a button name")) return std::nullopt;
      auto b = padButtonFromName(w[1]);
      if (!b) {
        error = "unknown gamepad button '" + w[1] + "'";
        return std::nullopt;
      }
      e.button = *b;
      break;
    }
    case InputEvent::Kind::PadAxis: {
      if (!need(2, "AXIS VALUE")) return std::nullopt;
      auto a = padAxisFromName(w[1]);
      // Both ends of the range are allowed. The value is already in e.value when the range is
      // checked, but a refused event is never returned.
      if (!a || !parseFloatWord(w[2], e.value) || e.value < -1 || e.value > 1) {
        error = "pad-axis needs an axis name and a value from -1 to 1";
        return std::nullopt;
      }
      e.axis = *a;
      break;
    }
    case InputEvent::Kind::PadConnected:
      // Compared as text, so "01" or "true" is refused.
      if (!need(1, "1 or 0") || (w[1] != "1" && w[1] != "0")) {
        error = "pad-connected needs 1 or 0";
        return std::nullopt;
      }
      e.id = w[1] == "1";
      break;
    case InputEvent::Kind::Size: {
      // Parsed into ints first, so that a fractional size such as "1280.5" is refused rather than
      // cut off.
      int width = 0, height = 0;
      if (!need(2, "WIDTH HEIGHT") || !parseIntWord(w[1], width) || !parseIntWord(w[2], height) ||
          width < 16 || height < 16 || width > 16384 || height > 16384) {
        error = "size needs WIDTH HEIGHT in pixels from 16 to 16384";
        return std::nullopt;
      }
      e.x = static_cast<float>(width);
      e.y = static_cast<float>(height);
      break;
    }
  }
  return e;
}

// The view points into a constant table or a literal, so it stays valid for the whole run. A value
// past the table gives "Unknown".
std::string_view keyName(Key key) {
  size_t i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}
std::optional<Key> keyFromName(std::string_view name) {
  auto k = fromName<Key>(kKeyNames, name);
  // "Unknown" is in the table for writing only; as input it is treated like a name that does not
  // exist. An empty result is not equal to Key::Unknown and passes through to the return below.
  if (k == Key::Unknown) return std::nullopt;
  return k;
}
std::string_view padButtonName(GamepadButton b) {
  size_t i = static_cast<size_t>(b);
  // "?" is not in the table, so a line written for a button out of range does not parse back.
  return i < kPadNames.size() ? kPadNames[i] : "?";
}
std::optional<GamepadButton> padButtonFromName(std::string_view name) {
  return fromName<GamepadButton>(kPadNames, name);
}
std::string_view padAxisName(GamepadAxis a) {
  size_t i = static_cast<size_t>(a);
  return i < kAxisNames.size() ? kAxisNames[i] : "?";
}
std::optional<GamepadAxis> padAxisFromName(std::string_view name) {
  return fromName<GamepadAxis>(kAxisNames, name);
}

}  // namespace app
