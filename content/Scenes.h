#pragma once
// The game's scenes, registered in the order of the scene list (state/SceneList.h).
namespace platform {
class LoadProgress;
class Scene;
class SceneManager;
}  // namespace platform

namespace content {

// Registers all six scenes: the main menu first, the city at its list position.
void registerScenes(platform::SceneManager& scenes);

// The development flag --level N: the level the city scene will set up when it next loads.
void selectLevel(int level);

// Builders, one file each, so each screen can be replaced on its own.
void buildMainMenuScene(platform::Scene& scene);
void buildPlayerSelectionScene(platform::Scene& scene);
void buildMissionSelectionScene(platform::Scene& scene);
void buildMissionOneLevelsScene(platform::Scene& scene);
void buildCityScene(platform::Scene& scene);
void prepareCityScene(platform::LoadProgress& progress);
void buildMissionTwoLevelsScene(platform::Scene& scene);

}  // namespace content
