// The one place where the game's content is plugged into the front-end. When the game's scenes
// exist, registerScenes adds them first (the first one is where the game starts) and the
// development scene after them; onLevelFlag sets the level index the mission scripts read;
// bindings lists the keys and pad buttons of the game's on-screen controls.
#include "app/DevScene.h"
#include "app/GameHooks.h"

namespace app {

void connectGame(GameHooks& hooks) {
  hooks.registerScenes = [](platform::SceneManager& scenes) { registerDevScene(scenes); };
  hooks.onLevelFlag = nullptr;
  hooks.bindings = devSceneBindings();
}

}  // namespace app
