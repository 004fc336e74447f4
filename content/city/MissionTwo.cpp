// The second mission's content. Its levels (indices 5 to 9, targets 20 to 40) have no level
// root of their own, so the scene supplies the kills: four districts round the open squares
// nearest the robot's start, each with four droids of the counted kinds (the hovering one
// arrives through a pillar of light as the level begins), and a spawner at a crossroads on each
// square's corner drops cars while fewer than eight are about, one a square every ten seconds at
// most. With four squares that is up to 24 cars a minute, so even the 40 of the last level are in
// reach well inside the countdown. The cars come down in the open street, where they can be seen
// and met from every side, rather than among the park's trees.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/city/CityCombat.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "content/player/PlayerForms.h"
#include "droids/projectiles/SpawnEffectController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "weapons/Spawner.h"

namespace content::city {
namespace {

using platform::GameObject;
using platform::Vector3;

constexpr std::size_t kSquares = 4;
constexpr float kSpawnEvery = 10;    // seconds, per spawner
constexpr float kCarsAbout = 8;      // the spawners' cap on "Enemy" objects
constexpr int kSpawnRadius = 5;      // the cars land within the crossroads
constexpr float kClearOfStart = 30;  // no car comes down on the robot's start
constexpr float kGuardOffset = 13;   // the standing enemies, on the square's diagonals

// The droids of each district: none of them a car, so the spawners' cap counts the spawned
// cars only. The first arrives through the district's spawn effect.
constexpr droids::Variant kGuards[] = {droids::HoverTank, droids::Walker1, droids::Wheeled2,
                                       droids::Mech3};

// What a district's spawn effect releases: the hovering droid, kept in the mission's root.
platform::Template arrivingDroid(const CityTemplates& t, GameObject& root) {
  return {"Arriving Droid",
          [droid = t.droids[droids::HoverTank],
           home = platform::Ref<GameObject>(&root)](platform::Scene& scene) {
            GameObject* d = droid.build(scene);
            if (GameObject* r = home.get()) d->transform().setParent(&r->transform(), false);
            return d;
          },
          droids::tagOf(droids::HoverTank)};
}

// Where the arriving droid hovers: over the pillar's ring.
GameObject* placeAbove(platform::Scene& scene, GameObject& arrival) {
  GameObject* point = scene.createObject("Arrival Point", &arrival.transform());
  point->transform().setLocalPosition({0, droids::kHoverHeight, 0});
  return point;
}

// The crossroads on the square's corners nearest the start, away from the start itself.
Vector3 dropCorner(const Vector3& square, const Vector3& home) {
  constexpr float kToCrossroads = (kBlockSize + kRoadWidth) / 2;
  std::array<Vector3, 4> corners;
  for (int i = 0; i < 4; ++i)
    corners[i] = square + Vector3((i & 1) ? kToCrossroads : -kToCrossroads, 0,
                                  (i & 2) ? kToCrossroads : -kToCrossroads);
  std::stable_sort(corners.begin(), corners.end(), [home](const Vector3& a, const Vector3& b) {
    return glm::distance(a, home) < glm::distance(b, home);
  });
  for (const Vector3& c : corners)
    if (glm::distance(c, home) >= kClearOfStart) return c;
  return corners.back();
}

}  // namespace

GameObject* buildMissionTwo(platform::Scene& scene, const CityTemplates& t, const player::Forms&) {
  GameObject* root = scene.createObject("Mission 2");

  std::vector<Vector3> squares = cityPlan().parks;
  const Vector3 home = kRobotDefault.position;
  std::sort(squares.begin(), squares.end(), [home](const Vector3& a, const Vector3& b) {
    return glm::distance(a, home) < glm::distance(b, home);
  });
  squares.resize(std::min(squares.size(), kSquares));

  int n = 0;
  for (const Vector3& square : squares) {
    for (int k = 0; k < 4; ++k) {
      const float yaw = 45.0f + 90.0f * static_cast<float>(k) + 30.0f * static_cast<float>(n);
      const platform::Quaternion turn = platform::math::euler(0, yaw, 0);
      // Each faces out of its square, the way the player comes from.
      const Vector3 at = square + turn * Vector3(0, 0, kGuardOffset);
      if (k == 0) {
        GameObject* arrival =
            platform::instantiate(t.droids.effects.arrival, at, turn, &root->transform());
        if (auto* effect = arrival->getComponent<SpawnEffectController>()) {
          effect->spawn = arrivingDroid(t, *root);
          effect->spawnPoint = &placeAbove(scene, *arrival)->transform();
        }
        continue;
      }
      platform::instantiate(t.droids[kGuards[k]], at, turn, &root->transform());
    }
    GameObject* marker = scene.createObject("Spawner " + std::to_string(n), &root->transform());
    marker->transform().setPosition(dropCorner(square, home));
    auto* spawner = marker->addComponent<Spawner>();
    spawner->ObjectSpawn = t.enemies.spawnedCar;
    spawner->TimeSpawn = kSpawnEvery;
    spawner->ObjectCount = kCarsAbout;
    spawner->Radiun = kSpawnRadius;
    // Room for the largest copy: a car that lands on a tree or a bench cannot topple off it.
    spawner->DropRoom = t.enemies.spawnedCarHalfSize * static_cast<float>(Spawner::kMaxScale);
    ++n;
  }
  return root;
}

}  // namespace content::city
