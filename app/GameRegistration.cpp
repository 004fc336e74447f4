// The one place where the game's content is plugged into the front-end: the game's scenes come
// first (the main menu is where the game starts) and the development scene after them; --level
// sets the level index the mission scripts read; bindings list the keys and pad buttons of the
// game's on-screen controls, then the development scene's.
#include "app/DevScene.h"
#include "app/GameHooks.h"
#include "content/Bindings.h"
#include "content/Scenes.h"

namespace app {
namespace {

// The game's bindings, then the desktop host's panels (so that a keyboard or a pad gets past
// an advert), then the development scene's.
InputBindings gameBindings() {
  const auto game = content::keyBindings();
  InputBindings out(game.begin(), game.end());
  out.push_back({platform::Key::Enter, platform::GamepadButton::A, "Host Close Button",
                 "close the advert or the service page"});
  out.push_back({platform::Key::Enter, platform::GamepadButton::A, "Host Watch Button",
                 "watch the rewarded video"});
  for (const platform::KeyBinding& b : devSceneBindings()) out.push_back(b);
  return out;
}

}  // namespace

void connectGame(GameHooks& hooks) {
  hooks.registerScenes = [](platform::SceneManager& scenes) {
    content::registerScenes(scenes);
    registerDevScene(scenes);
  };
  hooks.onLevelFlag = [](int level) { content::selectLevel(level); };
  hooks.bindings = gameBindings();
}

}  // namespace app
