#pragma once
// The meshes of "The City 1", generated once per process when the scene is first prepared (the
// level grid's background load prepares it on the loader thread) and shared by every load.
#include <array>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform {
class LoadProgress;
}

namespace content::city {

// The robot's parts, each about its own joint so animations can turn it.
struct RobotParts {
  platform::MeshPtr torso, head, armLeft, armRight, legLeft, legRight;
};

struct VehicleParts {
  platform::MeshPtr body;
  platform::MeshPtr wheel;  // one, placed several times
  platform::MeshPtr turret;
  platform::MeshPtr rotor;
  platform::MeshPtr tailRotor;
};

struct Building {
  platform::MeshPtr mesh;
  float width, depth, height;
};

struct Assets {
  RobotParts robot;
  VehicleParts leopard, bike, helicopter, plane;
  platform::MeshPtr enemyCar, droid, humanoid, tank, mech;  // enemy placeholders
  platform::MeshPtr effectRing;                             // transformation effect
  platform::MeshPtr barricade;
  std::vector<Building> buildings;  // archetypes
  platform::MeshPtr roads, ground, park, tree;
};

// Road lines (centre coordinates on both axes) and the block grid between them.
inline constexpr std::array<float, 7> kRoadLines{-156, -104, -52, 0, 52, 104, 156};
inline constexpr float kRoadWidth = 12;
inline constexpr float kBlockSize = 40;
inline constexpr float kCityHalfSize = 200;

const Assets& assets();
// Makes the assets (if not made yet), reporting progress; safe on the loader thread.
void prepare(platform::LoadProgress& progress);

}  // namespace content::city
