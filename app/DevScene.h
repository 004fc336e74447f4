#pragma once
// The development scene "Dev": a few coloured boxes on a ground, a sun, the main camera, a
// title text, the host's channel (asked at start, as the menu does) and a bottom-right
// "Dev Button". It shows that the front-end works before (and
// besides) the game's scenes, and the front-end's tests drive it: each press of the button or
// click in the world writes a log line and a saved key, so a replay can be checked against its
// recording.
#include "app/InputBindings.h"

namespace platform {
class SceneManager;
}

namespace app {

inline constexpr const char* kDevSceneName = "Dev";

void registerDevScene(platform::SceneManager& scenes);
InputBindings devSceneBindings();  // Enter and the pad's A press the Dev Button

}  // namespace app
