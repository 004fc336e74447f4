/*
 * Turns SDL events, one at a time, into zero or more engine input events. translate() is the entry
 * point: it maps key, button and axis codes through the lookup functions and converts positions
 * with the sizes last given to setScreen(), so those must be current before pointer events arrive.
 * Between calls the object remembers which finger holds which touch id and which gamepad is open.
 * Codes with no engine counterpart are dropped without an event.
 */
#include "app/DeviceInput.h"

#include <SDL.h>

#include <algorithm>

namespace app {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::Key;

// The three ranges are mapped by offset, so platform::Key must keep A to Z, Num1 to Num9 and F1 to
// F12 contiguous and in that order. SDL_SCANCODE_C, for example, is two past SDL_SCANCODE_A and
// becomes the key two past Key::A.
std::optional<Key> keyFromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  switch (scancode) {
    // SDL places 0 after 9, so it falls outside the offset range above and needs its own case.
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    // SDL reports Android's back button as AC_BACK, so it acts as Escape.
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

namespace {

std::optional<GamepadButton> padButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadAxis> padAxis(int sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::TriggerRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The object owns the open controller handle; copying is deleted in the header, so two objects
// can't close the same one.
DeviceInput::~DeviceInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

// Sizes are raised to at least 1 because fromWindow() divides by the window size, and a zero size
// would give infinite or undefined coordinates.
void DeviceInput::setScreen(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
}

// Scales points to pixels, which differ on high-density displays. With an 800x600 window and a
// 1600x1200 drawable, the point (100, 50) becomes x = 200 and y = 1200 - 1 - 100 = 1099.
platform::Vector2 DeviceInput::fromWindow(float x, float y) const {
  float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // Pixel rows from the top become rows from the bottom: row 0 is the bottom one.
  return {x * sx, static_cast<float>(pixelHeight_) - 1 - y * sy};
}

platform::Vector2 DeviceInput::fromTouch(float x, float y) const {
  // SDL's finger coordinates run 0..1 over the window, edges included: kept on the screen.
  float w = static_cast<float>(pixelWidth_), h = static_cast<float>(pixelHeight_);
  // The clamp matters at the edges. On a 1920x1080 drawable the finger position (1, 1) gives 1920
  // and -1, which are pulled back to 1919 and 0.
  return {std::clamp(x * w, 0.0f, w - 1), std::clamp(h - 1 - y * h, 0.0f, h - 1)};
}

// Gives each finger a small id that stays the same while it is down. If two fingers hold ids 0 and
// 1 and the first lifts, the next new finger takes 0 while the other keeps 1. Without allocate, an
// unknown finger yields -1.
int DeviceInput::fingerId(int64_t sdlFinger, bool allocate) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == sdlFinger) return static_cast<int>(i);
  if (!allocate) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = sdlFinger;
      return static_cast<int>(i);
    }
  fingers_.push_back(sdlFinger);
  return static_cast<int>(fingers_.size() - 1);
}

// Events are appended in order and out is never cleared here, so one vector can gather several SDL
// events.
void DeviceInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come as finger events; SDL's mouse copies of them would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      auto p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      out.push_back(InputEvent::pointer(
          e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, p.x, p.y));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      auto p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      out.push_back(InputEvent::pointer(Kind::PointerMove, p.x, p.y));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim an id; a move or lift of a finger that was never seen
      // going down is dropped.
      int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      auto p = fromTouch(e.tfinger.x, e.tfinger.y);
      InputEvent t = InputEvent::pointer(e.type == SDL_FINGERDOWN ? Kind::TouchDown
                                         : e.type == SDL_FINGERUP ? Kind::TouchUp
                                                                  : Kind::TouchMove,
                                         p.x, p.y);
      t.id = id;
      out.push_back(t);
      // The slot is freed only after the TouchUp event has taken its id, so the lift carries the
      // same id as the earlier touch events.
      if (e.type == SDL_FINGERUP) fingers_[static_cast<size_t>(id)] = -1;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;  // held keys stay held; repeats are not new presses
      // Scancodes name physical key positions, so the mapping doesn't change with the keyboard
      // layout.
      auto key = keyFromScancode(e.key.keysym.scancode);
      if (!key) break;
      InputEvent k;
      k.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      k.key = *key;
      out.push_back(k);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (pad_) break;  // the game reads one gamepad: the first one plugged in
      // In this event SDL's which is a device index, while removal, button and axis events carry
      // an instance id. The instance id is therefore fetched from the opened pad and kept for the
      // comparisons below.
      pad_ = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad_) break;
      padInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
      InputEvent c;
      c.kind = Kind::PadConnected;
      // For PadConnected the id field is a flag: 1 when the pad arrives, 0 when it goes.
      c.id = 1;
      out.push_back(c);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      if (!pad_ || e.cdevice.which != padInstance_) break;
      SDL_GameControllerClose(pad_);
      pad_ = nullptr;
      // SDL's valid instance ids are never negative, so -1 matches no pad event until another pad
      // is opened.
      padInstance_ = -1;
      InputEvent c;
      c.kind = Kind::PadConnected;
      c.id = 0;
      out.push_back(c);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // With no pad open, or for a second pad, the ids differ and the event is ignored.
      if (e.cbutton.which != padInstance_) break;
      auto b = padButton(e.cbutton.button);
      if (!b) break;
      InputEvent p;
      p.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp;
      p.button = *b;
      out.push_back(p);
      // The pad's B is its back key, as Escape is the keyboard's.
      if (*b == GamepadButton::B) {
        InputEvent back;
        back.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::BackDown : Kind::BackUp;
        out.push_back(back);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != padInstance_) break;
      auto a = padAxis(e.caxis.axis);
      if (!a) break;
      InputEvent p;
      p.kind = Kind::PadAxis;
      p.axis = *a;
      // SDL's axis values run from -32768 to 32767, so the lowest one divides to slightly under -1
      // and the clamp brings it back. No dead zone or sign change is applied here.
      p.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      out.push_back(p);
      break;
    }
    default:
      break;
  }
}

}  // namespace app
