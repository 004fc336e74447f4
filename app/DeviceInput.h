#pragma once
// SDL's device events as the engine's input events: the mouse as the primary pointer (SDL's y
// runs down from the top in window points; the engine's runs up from the bottom in pixels),
// touch fingers, the keyboard (SDL scancodes to platform::Key), and one gamepad through SDL's
// game-controller API.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace app {

// SDL scancode to the engine's key, or nullopt for keys the game has no name for.
std::optional<platform::Key> keyFromScancode(int scancode);

class DeviceInput {
 public:
  DeviceInput() = default;
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // The window in points (mouse events) and the drawable in pixels (the engine's screen).
  void setScreen(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Appends the engine events for one SDL event (none for events that are not input).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  platform::Vector2 fromWindow(float x, float y) const;
  platform::Vector2 fromTouch(float x, float y) const;  // SDL's 0..1 finger coordinates
  int fingerId(int64_t sdlFinger, bool allocate);

  int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  std::vector<int64_t> fingers_;  // index is the engine's touch id; -1 a free slot
  _SDL_GameController* pad_ = nullptr;
  int32_t padInstance_ = -1;
};

}  // namespace app
