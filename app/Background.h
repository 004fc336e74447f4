#pragma once
// Going to the background and back. The window losing focus, being minimised or hidden (on a
// phone: the app leaving the screen) becomes one "focus-lost" event, and coming back one
// "focus-gained", however many window events each takes; both are recorded and replayed like
// any input. The audio device is paused while away; what the game does (a level in play pauses
// as its pause button does) it decides from the event in its input.
#include <optional>

#include "app/InputEvent.h"

union SDL_Event;

namespace app {

class AudioDevice;

class Background {
 public:
  // The focus event an SDL window event (or a phone's going to the background and coming back)
  // makes, if it changes whether the program is away.
  std::optional<InputEvent> fromDeviceEvent(const SDL_Event& event);
  // Follows a focus event being fed (from the window or a replay): pauses or resumes `audio`.
  void apply(const InputEvent& event, AudioDevice& audio);
  bool away() const { return away_; }

 private:
  bool away_ = false;       // as the window events last said
  bool audioAway_ = false;  // as the fed events last said
};

}  // namespace app
