// The five levels' content: each level's road block, its targets and its start point.
#include <string>

#include "content/city/CityParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::city {
namespace {

using platform::GameObject;
using platform::Vector3;

struct Wave {
  enemies::Kind kind;
  int count;
};
// The enemies each level's statement announces, two more than its kill target.
constexpr Wave kWaves[kStartPoints.size()] = {{enemies::Car, 4},
                                              {enemies::Droid, 5},
                                              {enemies::Humanoid, 5},
                                              {enemies::Tank, 6},
                                              {enemies::Mech, 5}};

}  // namespace

LevelContent buildLevels(platform::Scene& scene, const CityTemplates& t) {
  LevelContent out;
  GameObject* levels = scene.createObject("Levels");
  GameObject* starts = scene.createObject("Start Points");

  for (int i = 0; i < static_cast<int>(kStartPoints.size()); ++i) {
    const Pose& pose = kStartPoints[static_cast<size_t>(i)];
    const platform::Quaternion turn = platform::math::euler(0, pose.yaw, 0);
    const Vector3 ahead = turn * Vector3(0, 0, 1);
    const Vector3 side = turn * Vector3(1, 0, 0);

    GameObject* start = scene.createObject("Start " + std::to_string(i), &starts->transform());
    start->transform().setPosition(pose.position);
    start->transform().setEulerAngles({0, pose.yaw, 0});
    out.starts.push_back(start);

    // The level's own set dressing: road blocks across the street ahead.
    GameObject* root = scene.createObject("Level " + std::to_string(i), &levels->transform());
    for (int k = -1; k <= 1; ++k) {
      platform::instantiate(t.scenery.barricade,
                            pose.position + ahead * 30.0f + side * (3.5f * static_cast<float>(k)),
                            turn, &root->transform());
    }
    root->setActive(false);
    out.roots.push_back(root);

    GameObject* group = scene.createObject("Targets " + std::to_string(i), &levels->transform());
    const Wave& wave = kWaves[i];
    const platform::Quaternion facing = platform::math::euler(0, pose.yaw + 180, 0);
    // The first two down the middle of the street, one behind the other, the rest in the side
    // lanes by turns.
    for (int k = 0; k < wave.count; ++k) {
      const float lane = k < 2 ? 0.0f : (k % 2 == 0 ? -3.5f : 3.5f);
      const Vector3 at =
          pose.position + ahead * (48.0f + 12.0f * static_cast<float>(k)) + side * lane;
      platform::instantiate(t.enemies[wave.kind], at, facing, &group->transform());
    }
    group->setActive(false);
    out.targets.push_back(group);
  }
  return out;
}

}  // namespace content::city
