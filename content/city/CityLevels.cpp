// The five levels' content: each level's road block, its targets and its start point.
#include <array>
#include <string>
#include <vector>

#include "content/city/CityParts.h"
#include "content/city/CityPlan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::city {
namespace {

using platform::GameObject;
using platform::Vector3;

// The enemies each level's statement announces, more than its kill target: the first level's
// cars, then the droid levels. The street levels line them up along the street ahead.
constexpr int kMostPerLevel = 6;
struct Wave {
  enemies::Kind car;  // the first level's enemies
  int count;
  std::array<droids::Variant, kMostPerLevel> droids;  // by place; unused on the first level
  bool inSquare;                                      // round the nearest open square instead
};
using V = droids::Variant;
constexpr Wave kWaves[kStartPoints.size()] = {
    {enemies::Car, 4, {}, false},
    {enemies::Car,
     5,
     {V::WheeledTank, V::HoverTank, V::TurretTank, V::WheeledTank, V::HoverTank},
     false},
    {enemies::Car, 5, {V::Walker1, V::Walker1, V::Walker1, V::Walker1, V::Walker1}, false},
    {enemies::Car,
     6,
     {V::Wheeled2, V::Wheeled2, V::Wheeled2, V::Wheeled2, V::Wheeled2, V::Wheeled2},
     false},
    {enemies::Car, 5, {V::Mech3, V::Mech3, V::Mech3, V::Mech3, V::Mech3}, true}};

constexpr float kSquareRing = 11;  // metres from the square's centre
constexpr float kFirstDroid = 38;  // metres ahead of the start: asleep there at the start
constexpr float kDroidSpacing = 10;

// The open square nearest a point `ahead` of the start.
Vector3 nearestSquare(const Vector3& from) {
  const std::vector<Vector3>& squares = cityPlan().parks;
  Vector3 best = from;
  float bestDistance = -1;
  for (const Vector3& square : squares) {
    const float d = glm::distance(square, from);
    if (bestDistance < 0 || d < bestDistance) {
      best = square;
      bestDistance = d;
    }
  }
  return best;
}

void placeDroid(const CityTemplates& t, droids::Variant v, Vector3 at,
                const platform::Quaternion& facing, platform::Transform& group) {
  if (v == V::HoverTank) at.y += droids::kHoverHeight;
  platform::instantiate(t.droids[v], at, facing, &group);
}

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

    // The level's own set dressing: road blocks across the street ahead; on the droid levels
    // of the street behind the droids, which guard it, so that neither side is walled off.
    const Wave& wave = kWaves[i];
    const float block = i == 0 || wave.inSquare
                            ? 30.0f
                            : kFirstDroid + kDroidSpacing * static_cast<float>(wave.count);
    GameObject* root = scene.createObject("Level " + std::to_string(i), &levels->transform());
    for (int k = -1; k <= 1; ++k) {
      platform::instantiate(t.scenery.barricade,
                            pose.position + ahead * block + side * (3.5f * static_cast<float>(k)),
                            turn, &root->transform());
    }
    root->setActive(false);
    out.roots.push_back(root);

    GameObject* group = scene.createObject("Targets " + std::to_string(i), &levels->transform());
    const platform::Quaternion facing = platform::math::euler(0, pose.yaw + 180, 0);
    const Vector3 square = nearestSquare(pose.position + ahead * 60.0f);
    for (int k = 0; k < wave.count; ++k) {
      // Cars: the first two down the middle. Droids: the lanes by turns, so that none stands
      // in the line of sight of the one behind it.
      const float lane = i == 0 ? (k < 2 ? 0.0f : (k % 2 == 0 ? -3.5f : 3.5f))
                                : 3.5f * static_cast<float>(k % 3 == 2 ? -1 : k % 3);
      // The droids stand closer together: asleep at the start, awake as the player moves up.
      const float along = i == 0 ? 48.0f + 12.0f * static_cast<float>(k)
                                 : kFirstDroid + kDroidSpacing * static_cast<float>(k);
      const Vector3 at = pose.position + ahead * along + side * lane;
      if (i == 0) {
        platform::instantiate(t.enemies[wave.car], at, facing, &group->transform());
      } else if (wave.inSquare) {
        // Round the square, each facing out of it, the way the player comes from.
        const float yaw = 360.0f * static_cast<float>(k) / static_cast<float>(wave.count);
        const platform::Quaternion out = platform::math::euler(0, yaw, 0);
        placeDroid(t, wave.droids[static_cast<std::size_t>(k)],
                   square + out * Vector3(0, 0, kSquareRing), out, group->transform());
      } else {
        placeDroid(t, wave.droids[static_cast<std::size_t>(k)], at, facing, group->transform());
      }
    }
    group->setActive(false);
    out.targets.push_back(group);
  }
  return out;
}

}  // namespace content::city
