/*
 * Turns the route's local points into world space at each call, so moving or turning the route
 * object moves its points too.
 */
#include "droids/behaviours/PatrolRoute.h"

#include "platform/core/Transform.h"

platform::Vector3 PatrolRoute::GetPoint(int index) const {
  // An empty route takes this way for every index.
  if (index < 0 || index >= count()) return transform().position();
  return transform().transformPoint(points[static_cast<std::size_t>(index)]);
}

std::vector<platform::Vector3> PatrolRoute::GetPoints() const {
  std::vector<platform::Vector3> world;
  world.reserve(points.size());
  for (const platform::Vector3& point : points) world.push_back(transform().transformPoint(point));
  return world;
}
