#pragma once
// Where everything of the static city stands: buildings with their colour, height and rooftop,
// parks and their trees, the street furniture set out from marker tables along every block's
// pavement, and the far blocks that close the horizon. Worked out once from a fixed layout
// sequence; the world places colliders from it and the batches draw it.
#include <vector>

#include "content/city/CityMeshes.h"
#include "platform/core/Math.h"

namespace content::city {

// The pavement between the kerb and the buildings, measured from a block's centre.
inline constexpr float kKerb = kBlockSize * 0.5f;
inline constexpr float kBuildingLine = kKerb - 2.4f;  // no wall stands beyond this
inline constexpr float kPropLine = kKerb - 1.0f;      // where street furniture stands

struct PlacedBuilding {
  platform::Vector3 position;  // centre of the footprint, on the ground
  float yaw;                   // degrees, a multiple of 90
  BuildingLook look;
};

struct PlacedThing {
  platform::Vector3 position;
  float yaw;    // degrees
  float scale;  // uniform
  int kind;     // TreeKind or PropKind
};

struct CityPlan {
  std::vector<PlacedBuilding> buildings;
  std::vector<platform::Vector3> parks;  // block centres
  std::vector<PlacedThing> trees;
  std::vector<PlacedThing> props;
  std::vector<PlacedBuilding> farBlocks;  // beyond the ground: drawn only, never reached
};

const CityPlan& cityPlan();

}  // namespace content::city
