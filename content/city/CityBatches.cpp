/*
 * Flattens the city plan into one list of parts, each a raw mesh pointer with its transform, and
 * combines them in a single call. The ground, roads, lawns and trees come from the caller's
 * meshes, buildings and far blocks are generated here, and props come from propMesh. The raw
 * pointers have to stay valid until Mesh::combine returns.
 */
#include "content/city/CityBatches.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "content/city/PropMeshes.h"

namespace content::city {
namespace {

using platform::Matrix4;
using platform::Mesh;
using platform::Vector3;

// A vertex is scaled first, then turned about the vertical axis, then moved, so the position
// itself is neither scaled nor turned.
Matrix4 placed(Vector3 position, float yaw, float scale = 1) {
  Matrix4 m = glm::translate(Matrix4(1.0f), position);
  m = m * glm::mat4_cast(platform::math::euler(0, yaw, 0));
  return glm::scale(m, Vector3(scale));
}

}  // namespace

platform::MeshPtr mergeCity(const CityMeshes& m) {
  const CityPlan& plan = cityPlan();
  // Buildings' meshes are made one per building and live until they are merged.
  std::vector<platform::MeshPtr> made;
  made.reserve(plan.buildings.size() + plan.farBlocks.size());
  std::vector<Mesh::Part> parts{{m.ground.get()}, {m.roads.get()}};
  for (const Vector3& park : plan.parks) parts.push_back({m.park.get(), placed(park, 0)});
  for (const PlacedBuilding& b : plan.buildings) {
    made.push_back(buildingMesh(b.look));
    parts.push_back({made.back().get(), placed(b.position, b.yaw)});
  }
  for (const PlacedBuilding& b : plan.farBlocks) {
    made.push_back(farBlockMesh(b.look));
    parts.push_back({made.back().get(), placed(b.position, b.yaw)});
  }
  for (const PlacedThing& t : plan.trees)
    parts.push_back({m.trees[t.kind].get(), placed(t.position, t.yaw, t.scale)});
  for (const PlacedThing& p : plan.props) {
    parts.push_back(
        {propMesh(static_cast<PropKind>(p.kind)).get(), placed(p.position, p.yaw, p.scale)});
  }
  return Mesh::combine(parts, "city/static city");
}

}  // namespace content::city
