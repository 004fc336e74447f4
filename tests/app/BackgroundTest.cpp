// The window's events as one going-away and one coming-back, and the audio device following
// what is fed (from the window or a replay).
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/AudioDevice.h"
#include "app/Background.h"

namespace app::test {
namespace {

TEST(Background, WindowEventsBecomeOneFocusEventEachWayAndTheAudioFollows) {
  struct Step {
    Uint8 windowEvent;  // of an SDL_WINDOWEVENT; 0 with `type` for another kind of event
    const char* fed;    // the focus event made, or "" for none
    Uint32 type = SDL_WINDOWEVENT;
  };
  const Step steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, "focus-lost"},
      {SDL_WINDOWEVENT_MINIMIZED, ""},
      {SDL_WINDOWEVENT_HIDDEN, ""},
      {SDL_WINDOWEVENT_MOVED, ""},
      {SDL_WINDOWEVENT_SHOWN, "focus-gained"},
      {SDL_WINDOWEVENT_RESTORED, ""},
      {SDL_WINDOWEVENT_FOCUS_GAINED, ""},
      {SDL_WINDOWEVENT_MINIMIZED, "focus-lost"},
      {SDL_WINDOWEVENT_FOCUS_GAINED, "focus-gained"},
      // A phone's onPause and onResume, and the focus events that follow them.
      {0, "focus-lost", SDL_APP_WILLENTERBACKGROUND},
      {SDL_WINDOWEVENT_FOCUS_LOST, ""},
      {0, "focus-gained", SDL_APP_DIDENTERFOREGROUND},
      {SDL_WINDOWEVENT_FOCUS_GAINED, ""},
      {0, "", SDL_KEYDOWN},
  };
  Background background;
  AudioDevice audio;  // not open: it keeps the state to start in
  for (const Step& s : steps) {
    SDL_Event e{};
    e.type = s.type;
    if (s.type == SDL_WINDOWEVENT) e.window.event = s.windowEvent;
    auto focus = background.fromDeviceEvent(e);
    EXPECT_EQ(focus ? formatEvent(*focus) : "", s.fed) << int(s.windowEvent);
    if (focus) background.apply(*focus, audio);
    EXPECT_EQ(audio.paused(), background.away());
  }
}

}  // namespace
}  // namespace app::test
