// The one place where the game's content is plugged into the front-end: the game's scenes come
// first (the main menu is where the game starts) and the development scene after them; --level
// sets the level index the mission scripts read; bindings list the keys and pad buttons of the
// game's on-screen controls.
#include "app/DevScene.h"
#include "app/GameHooks.h"
#include "content/Scenes.h"

namespace app {

void connectGame(GameHooks& hooks) {
  hooks.registerScenes = [](platform::SceneManager& scenes) {
    content::registerScenes(scenes);
    registerDevScene(scenes);
  };
  hooks.onLevelFlag = [](int level) { content::selectLevel(level); };
  hooks.bindings = devSceneBindings();
}

}  // namespace app
