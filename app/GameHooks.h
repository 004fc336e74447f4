#pragma once
// What the game's content hands the front-end: its scene list, its input bindings and the hooks
// that command-line settings reach the game through. connectGame() in app/GameRegistration.cpp
// is the one place where the content is plugged in.
#include <functional>

#include "app/InputBindings.h"

namespace platform {
class SceneManager;
}

namespace app {

struct GameHooks {
  // Adds the game's scenes to the scene list; the first one is where the game starts.
  std::function<void(platform::SceneManager&)> registerScenes;
  // --level N: sets the level index before the first scene loads.
  std::function<void(int level)> onLevelFlag;
  InputBindings bindings;
};

// Fills the hooks with the game's content (until the game's scenes exist: the development
// scene). The development scene "Dev" is registered after the game's scenes in every build.
void connectGame(GameHooks& hooks);

}  // namespace app
