#pragma once
// The input state of one frame, as the game reads it. The app (or a test) feeds device events
// into an InputQueue between frames; the frame turns them into this frame's state.
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class Key : uint16_t {
  Unknown = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Up,
  Down,
  Left,
  Right,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

enum class GamepadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

// The sticks' Y grows with the stick pulled towards the player (down), as pads report it.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vector2 position{0};  // pixels, origin bottom left
  TouchPhase phase = TouchPhase::Began;
  bool began = false;  // went down this frame (a quick tap has already Ended by then)
};

struct InputState {
  static constexpr int kMaxTouches = 10;

  // Primary pointer: the first touch, or mouse button 0. A press and release within one frame
  // (a quick tap) reports both edges in that frame.
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;
  bool pointerUp = false;      // went up this frame
  Vector2 pointerPosition{0};  // pixels, origin bottom left

  // The mouse alone (button 0), for those that tell it from the fingers; edges as above.
  bool mouseDown = false;
  bool mouseHeld = false;
  bool mouseUp = false;
  Vector2 mousePosition{0};

  // In the order they began; one that ended (or that the system cancelled) stays for the frame
  // it ended in. A finger id may come
  // back in the frame it was released: the new touch then follows the ended one. Touches beyond
  // the tenth are ignored.
  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;

  int screenWidth = 1280;
  int screenHeight = 720;

  // The device back key: Android's back button, or Escape (a desktop or phone keyboard's, or
  // the back button as SDL reports it). Edges as for keys: a repeat while held is no new press,
  // and a release that follows no press (the key went down before the window had focus) is none.
  bool backDown = false;      // went down this frame
  bool backReleased = false;  // went up this frame

  // The program went to the background (lost focus, minimised or hidden; on a phone another
  // app came up) or came back, this frame. `inBackground` holds between the two.
  bool focusLost = false;
  bool focusGained = false;
  bool inBackground = false;

  std::bitset<static_cast<size_t>(Key::Count)> keysHeld, keysDown, keysUp;
  std::bitset<static_cast<size_t>(GamepadButton::Count)> padHeld, padDown, padUp;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> padAxes{};
  bool gamepadConnected = false;

  bool isAndroid = false;
};

// Device events in arrival order; turned into a frame's InputState by `beginFrame`.
class InputQueue {
 public:
  InputQueue();

  void pointerDown(Vector2 position);
  void pointerMove(Vector2 position);
  void pointerUp(Vector2 position);
  void touchDown(int id, Vector2 position);
  void touchMove(int id, Vector2 position);
  void touchUp(int id, Vector2 position);
  void touchCancel(int id, Vector2 position);  // the system took the finger (no lift on purpose)
  void key(Key key, bool down);                // Escape is also the back key
  void back(bool down);
  void focus(bool gained);  // the program came back (true) or went to the background (false)
  void gamepadButton(GamepadButton button, bool down);
  void gamepadAxis(GamepadAxis axis, float value);  // -1..1 (triggers 0..1)
  void gamepadConnected(bool connected);
  void screenSize(int width, int height);
  void setAndroid(bool android);

  // Phase 2 of the frame: builds this frame's state from the events since the last frame.
  void beginFrame();
  const InputState& state() const { return state_; }

  // The queue Input::state() reads; the runtime installs its own.
  static void install(InputQueue* queue);
  static InputQueue* installed();

 private:
  struct Event {
    enum class Kind : uint8_t {
      PointerDown,
      PointerMove,
      PointerUp,
      TouchDown,
      TouchMove,
      TouchUp,
      TouchCancel,
      KeyDown,
      KeyUp,
      BackDown,
      BackUp,
      FocusLost,
      FocusGained,
      PadDown,
      PadUp,
      PadAxis,
      PadConnected,
      Screen
    } kind;
    int id = 0;
    Vector2 position{0};
    float value = 0;
  };
  std::vector<Event> events_;
  InputState state_;
  bool backHeld_ = false;  // Escape and the back key are one key
};

// The game's view of the current frame's input.
class Input {
 public:
  static const InputState& state();
  static bool pointerDown() { return state().pointerDown; }
  static bool pointerHeld() { return state().pointerHeld; }
  static bool pointerUp() { return state().pointerUp; }
  static Vector2 pointerPosition() { return state().pointerPosition; }
  static int screenWidth() { return state().screenWidth; }
  static int screenHeight() { return state().screenHeight; }
  static bool backKeyDown() { return state().backDown; }
  static bool backKeyReleased() { return state().backReleased; }
  static bool focusLost() { return state().focusLost; }
  static bool focusGained() { return state().focusGained; }
  static bool keyHeld(Key k) { return state().keysHeld[static_cast<size_t>(k)]; }
  static bool keyDown(Key k) { return state().keysDown[static_cast<size_t>(k)]; }
  static bool keyUp(Key k) { return state().keysUp[static_cast<size_t>(k)]; }
  static bool isAndroid() { return state().isAndroid; }
};

}  // namespace platform
