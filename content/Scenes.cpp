/*
 * Ties each scene-list name to the function that builds that scene.
 */
#include "content/Scenes.h"

#include <string>

#include "platform/scenes/SceneManager.h"
#include "state/GlobalScripts.h"
#include "state/SceneList.h"

namespace content {

void registerScenes(platform::SceneManager& scenes) {
  scenes.add(std::string(scenelist::MainMenuName), buildMainMenuScene);
  scenes.add(std::string(scenelist::PlayerSelectionName), buildPlayerSelectionScene);
  scenes.add(std::string(scenelist::MissionSelectionName), buildMissionSelectionScene);
  scenes.add(std::string(scenelist::MissionOneLevelsName), buildMissionOneLevelsScene);
  // The one entry with a prepare function as well as a builder.
  scenes.add(std::string(scenelist::TheCityName), buildCityScene, prepareCityScene);
  scenes.add(std::string(scenelist::MissionTwoLevelsName), buildMissionTwoLevelsScene);
}

// buildCombat reads this static while it builds, so set it before the city loads.
void selectLevel(int level) { GlobalScripts::CurrLevelIndex = level; }

}  // namespace content
