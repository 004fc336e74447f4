/*
 * Folds SDL's overlapping window and app lifecycle events into single FocusLost and FocusGained
 * input events, and pauses or resumes the audio when such an event is applied.
 */
#include "app/Background.h"

#include <SDL.h>

#include "app/AudioDevice.h"

namespace app {

std::optional<InputEvent> Background::fromDeviceEvent(const SDL_Event& e) {
  bool leaving = false;
  if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
    leaving = e.type == SDL_APP_WILLENTERBACKGROUND;  // a phone's onPause and onResume
  } else if (e.type != SDL_WINDOWEVENT) {
    return std::nullopt;
  } else {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        leaving = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        leaving = false;
        break;
      default:
        return std::nullopt;
    }
  }
  // Minimizing can send both MINIMIZED and FOCUS_LOST: the first sets away_, so the second yields
  // nothing.
  if (leaving == away_) return std::nullopt;
  away_ = leaving;
  InputEvent event;
  event.kind = leaving ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusGained;
  return event;
}

// Tracks audioAway_ apart from away_, so the result depends only on the events applied here,
// wherever they came from; a repeated one leaves the audio untouched.
void Background::apply(const InputEvent& e, AudioDevice& audio) {
  if (e.kind != InputEvent::Kind::FocusLost && e.kind != InputEvent::Kind::FocusGained) return;
  const bool leaving = e.kind == InputEvent::Kind::FocusLost;
  if (leaving == audioAway_) return;
  audioAway_ = leaving;
  audio.pause(leaving);
}

}  // namespace app
