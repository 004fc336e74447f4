#include "content/city/CityPlan.h"

#include <algorithm>
#include <cmath>

#include "content/LowPoly.h"
#include "content/city/PropMeshes.h"

namespace content::city {
namespace {

using platform::Vector3;

// Blocks kept open as parks, by block column and row.
bool isPark(int column, int row) {
  return (column == 2 && row == 2) || (column == 4 && row == 1) || (column == 1 && row == 4) ||
         (column == 5 && row == 5) || (column == 0 && row == 0);
}

// Street furniture along one side of a block: the kind and its place along the kerb, in metres
// from the middle of the side.
struct Marker {
  PropKind kind;
  float along;
};
constexpr Marker kShopSide[] = {{kLamp, -13}, {kBench, -6},   {kBin, -4.4f},
                                {kLamp, 7},   {kHydrant, 12}, {kSign, 17}};
constexpr Marker kBusSide[] = {{kLamp, -13}, {kSign, -9}, {kBusStop, 0}, {kBin, 3.4f}, {kLamp, 13}};
constexpr Marker kQuietSide[] = {{kLamp, -13}, {kHydrant, -3}, {kLamp, 13}};
constexpr float kQuietTrees[] = {-8, 3, 8};  // a quiet side has a row of trees
struct Side {
  const Marker* first;
  int count;
  bool trees;
};
constexpr Side kSides[] = {{kShopSide, static_cast<int>(std::size(kShopSide)), false},
                           {kBusSide, static_cast<int>(std::size(kBusSide)), false},
                           {kQuietSide, static_cast<int>(std::size(kQuietSide)), true}};

// A park's furniture along its path, in the park's own axes, with the way it faces.
struct ParkMarker {
  PropKind kind;
  float x, z, yaw;
};
constexpr ParkMarker kParkMarkers[] = {{kBench, 2.2f, -8, 270}, {kBench, -2.2f, 8, 90},
                                       {kBin, 2.2f, -5.8f, 0},  {kLamp, 1.8f, -15, 270},
                                       {kLamp, -1.8f, 0, 90},   {kLamp, 1.8f, 15, 270}};

// Heights come in whole floors of 3.5 m above a 4.5 m street level.
float storeys(float height) {
  return std::max(8.0f, 4.5f + 3.5f * std::round((height - 4.5f) / 3.5f));
}

void placeBlock(CityPlan& plan, Vector3 center, Layout& layout) {
  auto look = [&layout](int kind, float footprint) {
    const BuildingSize& s = kBuildingSizes[kind];
    const float fit = std::min(1.0f, footprint / std::max(s.width, s.depth));
    const float height = storeys(s.height * layout.range(0.75f, 1.3f));
    const int colour = layout.range(0, kWallColours);
    const auto roof = static_cast<Roof>(layout.range(0, 4));
    return BuildingLook{{s.width * fit, s.depth * fit, height}, colour, roof};
  };
  auto turn = [&layout] { return 90.0f * static_cast<float>(layout.range(0, 4)); };
  const int count = layout.range(1, 5);
  if (count == 1) {  // a tall one alone in the block
    const float yaw = turn();
    plan.buildings.push_back({center, yaw, look(layout.range(4, 7), kBuildingLine * 2)});
  } else {  // up to four, one per quarter of the block
    const float quarter = kBlockSize * 0.25f;
    const Vector3 offsets[] = {{-quarter, 0, -quarter},
                               {quarter, 0, -quarter},
                               {-quarter, 0, quarter},
                               {quarter, 0, quarter}};
    for (int i = 0; i < count; ++i) {
      const float yaw = turn();
      const int kind = layout.range(0, 6);
      plan.buildings.push_back(
          {center + offsets[i], yaw, look(kind, 2 * (kBuildingLine - quarter))});
    }
  }
  for (int side = 0; side < 4; ++side) {
    const float yaw = 90.0f * static_cast<float>(side);
    const platform::Quaternion turned = platform::math::euler(0, yaw, 0);
    const Vector3 out = turned * Vector3(0, 0, 1), along = turned * Vector3(1, 0, 0);
    const Side& markers = kSides[layout.range(0, static_cast<int>(std::size(kSides)))];
    for (int m = 0; m < markers.count; ++m) {
      const Marker& marker = markers.first[m];
      plan.props.push_back(
          {center + out * kPropLine + along * marker.along, yaw, 1.0f, marker.kind});
    }
    if (!markers.trees) continue;
    const int kind = layout.range(0, static_cast<int>(kTreeKinds));  // one kind per row
    for (float at : kQuietTrees) {
      const float scale = layout.range(0.75f, 1.0f);
      plan.trees.push_back(
          {center + out * kPropLine + along * at, layout.range(0.0f, 360.0f), scale, kind});
    }
  }
}

void placePark(CityPlan& plan, Vector3 center, Layout& layout) {
  plan.parks.push_back(center);
  for (int i = 0; i < 9; ++i) {
    const Vector3 spot(layout.range(-16.0f, 16.0f), 0, layout.range(-16.0f, 16.0f));
    const float yaw = layout.range(0.0f, 360.0f);
    const float scale = layout.range(0.8f, 1.3f);
    const int kind = layout.range(0, static_cast<int>(kTreeKinds));
    if (std::abs(spot.x) < 3.5f) continue;  // keep the path and its benches clear
    plan.trees.push_back({center + spot, yaw, scale, kind});
  }
  for (const ParkMarker& m : kParkMarkers)
    plan.props.push_back({center + Vector3(m.x, 0, m.z), m.yaw, 1.0f, m.kind});
}

// Plain blocks in a ring beyond the ground, on every side, so that no street ends in sky; low
// enough that the sun's disc and the clouds above the horizon show over them.
void placeFarBlocks(CityPlan& plan, Layout& layout) {
  const float reach = kCityHalfSize + kGroundMargin;
  for (int side = 0; side < 4; ++side) {
    const float yaw = 90.0f * static_cast<float>(side);
    const platform::Quaternion turned = platform::math::euler(0, yaw, 0);
    const Vector3 out = turned * Vector3(0, 0, 1), along = turned * Vector3(1, 0, 0);
    for (float t = -reach - 60; t < reach + 60; t += layout.range(22.0f, 34.0f)) {
      const BuildingSize size{layout.range(14.0f, 26.0f), layout.range(14.0f, 26.0f),
                              layout.range(12.0f, 28.0f)};
      const Vector3 at = out * (reach + layout.range(18.0f, 60.0f)) + along * t;
      plan.farBlocks.push_back({at, yaw, {size, layout.range(0, kWallColours), Roof::Plain}});
    }
  }
}

CityPlan makePlan() {
  CityPlan plan;
  Layout layout(0x17C17u);
  for (int column = 0; column + 1 < static_cast<int>(kRoadLines.size()); ++column) {
    for (int row = 0; row + 1 < static_cast<int>(kRoadLines.size()); ++row) {
      const Vector3 center((kRoadLines[column] + kRoadLines[column + 1]) * 0.5f, 0,
                           (kRoadLines[row] + kRoadLines[row + 1]) * 0.5f);
      if (isPark(column, row))
        placePark(plan, center, layout);
      else
        placeBlock(plan, center, layout);
    }
  }
  placeFarBlocks(plan, layout);
  return plan;
}

}  // namespace

const CityPlan& cityPlan() {
  static const CityPlan made = makePlan();
  return made;
}

}  // namespace content::city
