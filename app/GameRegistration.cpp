// The one place where the game's content is plugged into the front-end.
#include "app/DevScene.h"
#include "app/GameHooks.h"

namespace app {

void connectGame(GameHooks& hooks) {
  hooks.registerScenes = [](platform::SceneManager& scenes) { registerDevScene(scenes); };
  hooks.onLevelFlag = nullptr;  // connected to the level index once the mission scripts exist
  hooks.bindings = devSceneBindings();
}

}  // namespace app
