// The parked traffic along the kerbs: a fixed layout sequence fills the blocks' kerbs with cars
// and now and then a truck, nose to tail and clear of the crossings. The streets ahead of the
// levels' start points stay clear up to their enemies, but for one car parked at the right kerb
// a little ahead of each start.
#include <cmath>

#include "content/LowPoly.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityParts.h"
#include "content/traffic/TrafficTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::traffic {
namespace {

using platform::Vector3;

constexpr float kKerbOffset = city::kRoadWidth * 0.5f - 1.6f;  // centre of a parked car
constexpr float kCrossingClear = 10;                           // from a crossing's centre line
constexpr float kCarSlot = 6.5f;  // kerb length a car takes, a truck two slots
constexpr float kStartClearBehind = 12, kStartClearAhead = 80;
constexpr float kStartCarAhead = 14;

// True where a start point's street must stay clear: along the start's road, from a little
// behind it to past its enemies.
bool nearStart(float line, float along) {
  for (const city::Pose& start : city::kStartPoints) {
    if (std::fabs(start.position.x - line) > 0.5f) continue;
    const float forward = start.yaw == 0 ? 1.0f : -1.0f;
    const float ahead = (along - start.position.z) * forward;
    if (ahead > -kStartClearBehind && ahead < kStartClearAhead) return true;
  }
  return false;
}

}  // namespace

void parkTraffic(platform::Scene& scene, const TrafficTemplates& t) {
  platform::GameObject* root = scene.createObject("Traffic");
  Layout layout{0x7A4F1C3Bu};
  auto park = [&](const platform::Template& vehicle, Vector3 at, float yaw) {
    platform::instantiate(vehicle, at, platform::math::euler(0, yaw, 0), &root->transform());
  };

  const auto& lines = city::kRoadLines;
  for (int road = 0; road < 2; ++road) {  // along Z, then along X
    const bool alongZ = road == 0;
    for (float line : lines) {
      for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        const float from = lines[k] + kCrossingClear, to = lines[k + 1] - kCrossingClear;
        for (int side = -1; side <= 1; side += 2) {
          const float across = line + static_cast<float>(side) * kKerbOffset;
          // Cars drive on the right: a car at the right kerb faces the way its side flows.
          const float yaw = alongZ ? (side > 0 ? 0.0f : 180.0f) : (side > 0 ? 270.0f : 90.0f);
          for (float at = from + kCarSlot * 0.5f; at + kCarSlot * 0.5f <= to;) {
            const float roll = layout.value();
            const bool truck = roll < 0.08f && at + kCarSlot * 1.5f <= to;
            const float length = truck ? 2 * kCarSlot : kCarSlot;
            const float centre = at + (length - kCarSlot) * 0.5f;
            if (roll < 0.3f && !(alongZ && nearStart(line, centre))) {
              const Vector3 position =
                  alongZ ? Vector3(across, 0, centre) : Vector3(centre, 0, across);
              if (truck) {
                park(t.trucks[static_cast<std::size_t>(
                         layout.range(0, static_cast<int>(t.trucks.size())))],
                     position, yaw);
              } else {
                park(t.cars[static_cast<std::size_t>(
                         layout.range(0, static_cast<int>(t.cars.size())))],
                     position, yaw);
              }
            }
            at += length;
          }
        }
      }
    }
  }

  // One car at the right kerb ahead of each start.
  int colour = 0;
  for (const city::Pose& start : city::kStartPoints) {
    const platform::Quaternion turn = platform::math::euler(0, start.yaw, 0);
    const Vector3 at = start.position + turn * Vector3(kKerbOffset, 0, kStartCarAhead);
    park(t.cars[static_cast<std::size_t>(colour++) % t.cars.size()], at, start.yaw);
  }
}

}  // namespace content::traffic
