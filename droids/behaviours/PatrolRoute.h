#pragma once
// A route a droid patrols instead of going home: points in the route object's own space, walked
// in order and then from the start again, or back and forth with pingPong.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class PatrolRoute : public platform::Component {
 public:
  bool pingPong = false;
  std::vector<platform::Vector3> points;  // local to the route object

  int count() const { return static_cast<int>(points.size()); }
  // Point `index` in world space; an index outside the list gives the route object's position.
  platform::Vector3 GetPoint(int index) const;
  std::vector<platform::Vector3> GetPoints() const;
};
