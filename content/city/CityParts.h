#pragma once
// The pieces "The City 1" is assembled from (CityScene.cpp puts them together and binds them):
// the robot's start points, the material sets and the templates the scene places.
#include <array>
#include <vector>

#include "content/city/SceneryTemplates.h"
#include "content/droids/DroidTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/enemies/WreckTemplates.h"
#include "content/player/FormTemplates.h"
#include "content/traffic/TrafficTemplates.h"
#include "content/weapons/WeaponTemplates.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace content::city {

struct Pose {
  platform::Vector3 position;
  float yaw;  // degrees about world up
};

// Where each level's robot starts (on the roads, facing along its street: the level's road
// block and targets stand ahead of it), and where the scene leaves it otherwise.
inline constexpr std::array<Pose, 5> kStartPoints{{{{0, 0, -80}, 0},
                                                   {{52, 0, 10}, 0},
                                                   {{-52, 0, 40}, 180},
                                                   {{104, 0, -110}, 0},
                                                   {{-104, 0, 120}, 180}}};
inline constexpr Pose kRobotDefault{{0, 0, 0}, 0};

struct Materials {
  std::vector<platform::MaterialPtr> form;   // paint of the chosen robot, joints, visor, glass
  std::vector<platform::MaterialPtr> olive;  // enemies
  std::vector<platform::MaterialPtr> gunmetal;
  std::vector<platform::MaterialPtr> city;    // vertex-coloured scenery
  std::vector<platform::MaterialPtr> effect;  // glowing transformation effect
};
// `robotSet`: 0 red, 1 green, 2 yellow.
Materials makeMaterials(int robotSet);

// Every template the city places, made for the chosen robot's paint.
struct CityTemplates {
  player::FormTemplates forms;
  enemies::WreckTemplates wrecks;
  weapons::WeaponTemplates weapons;
  enemies::EnemyTemplates enemies;
  droids::DroidTemplates droids;
  SceneryTemplates scenery;
  traffic::TrafficTemplates traffic;

  std::vector<const platform::Template*> all() const;
};
CityTemplates makeTemplates(const Materials& materials);

// Ground, roads, buildings, parks, the sun and the sky.
void buildWorld(platform::Scene& scene, const CityTemplates& templates);

struct LevelContent {
  std::vector<platform::GameObject*> roots, targets, starts;
};
LevelContent buildLevels(platform::Scene& scene, const CityTemplates& templates);

}  // namespace content::city
