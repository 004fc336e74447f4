#pragma once
// The meshes of the city's scenery, made once per process (the city's preparation makes them on
// the loader thread) and shared by every load, and the measures they are made to.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace content::city {

// Road lines (centre coordinates on both axes) and the block grid between them.
inline constexpr std::array<float, 7> kRoadLines{-156, -104, -52, 0, 52, 104, 156};
inline constexpr float kRoadWidth = 12;
inline constexpr float kBlockSize = 40;
inline constexpr float kCityHalfSize = 200;
inline constexpr float kGroundMargin = 30;  // ground beyond the outer roads, on every side

struct BuildingSize {
  float width, depth, height;
};
// The building archetypes: tall ones stand alone in a block, the first six share one.
inline constexpr BuildingSize kBuildingSizes[] = {{16, 16, 12}, {18, 14, 20}, {20, 20, 28},
                                                  {14, 14, 36}, {22, 18, 44}, {16, 16, 52},
                                                  {18, 18, 60}, {26, 12, 16}};

// A solid box of scenery, in its object's own axes: the meshes are drawn to these and the static
// colliders are made from them.
struct Box {
  platform::Vector3 center, size;
};
inline const Box kGroundBox{
    {0, -0.25f, 0},
    {kCityHalfSize * 2 + 2 * kGroundMargin, 0.5f, kCityHalfSize * 2 + 2 * kGroundMargin}};
inline const Box kParkBox{{0, 0.08f, 0}, {kBlockSize - 2, 0.16f, kBlockSize - 2}};
inline const Box kTrunkBox{{0, 1.2f, 0}, {0.5f, 2.4f, 0.5f}};
inline const Box kBarricadeBox{{0, 0.5f, 0}, {3.0f, 1.0f, 0.6f}};
// The asphalt: a strip along Z and one along X at each road line, the second a little higher
// so the crossings do not flicker.
std::vector<Box> roadBoxes();
// A building's walls, its footprint on the ground.
inline Box wallBox(const BuildingSize& s) {
  return {{0, s.height * 0.5f, 0}, {s.width, s.height, s.depth}};
}

// The rooftops a building may carry.
enum class Roof { Plain, Units, Tank, Rails };
inline constexpr int kWallColours = 6;  // the size of the wall palette

// One building as it stands: its measures, its wall colour from the palette and its rooftop.
struct BuildingLook {
  BuildingSize size;
  int colour;  // 0 .. kWallColours - 1
  Roof roof;
};
// Walls with a window grid, darkened at the base and the corners, a parapet and the rooftop,
// in the building's own axes (footprint centred on the origin, on the ground).
platform::MeshPtr buildingMesh(const BuildingLook& look);
// A plain block for the horizon: walls and a flat roof, no windows.
platform::MeshPtr farBlockMesh(const BuildingLook& look);

enum TreeKind : int { kPine, kRound, kPoplar, kTreeKinds };

struct CityMeshes {
  platform::MeshPtr roads, ground, park, barricade;
  platform::MeshPtr trees[kTreeKinds];
  platform::MeshPtr staticCity;  // the whole plan merged: what the city draws (CityBatches.h)
};

// Makes the meshes on first use; safe on the loader thread.
const CityMeshes& meshes();

}  // namespace content::city
