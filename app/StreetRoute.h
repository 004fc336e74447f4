#pragma once
// Ways through a city laid out as a square grid of straight streets: every street runs the whole
// width of the city, so every crossing meets four others and a way between two points on the
// streets is a walk from crossing to crossing. The autopilot follows it to keep clear of the
// blocks between the streets.
//
//   StreetRoute route(kRoadLines, kRoadWidth * 0.5f);
//   std::vector<Vector2> way = route.way(from, to);  // from, the crossings between, to
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace app {

class StreetRoute {
 public:
  // `lines`: where the streets run, the same along X and along Z, in rising order; `halfWidth`:
  // how far from a street's middle line a point is still on it.
  StreetRoute(std::span<const float> lines, float halfWidth);

  // The shortest way along the streets, as points on the ground plane (x, z): `from`, the
  // crossings it passes, `to`. A point off the streets joins the nearest street square to it.
  std::vector<platform::Vector2> way(platform::Vector2 from, platform::Vector2 to) const;

 private:
  struct Access {
    int node;    // a crossing
    float cost;  // metres to it
  };
  // The crossings a point reaches first along the street it is on (or the nearest one).
  void access(platform::Vector2 p, std::vector<Access>& out) const;
  platform::Vector2 crossing(int node) const;
  int count() const { return static_cast<int>(lines_.size()); }

  std::vector<float> lines_;
  float halfWidth_;
};

}  // namespace app
