#include "content/city/SceneryTemplates.h"

#include <cstdint>
#include <memory>
#include <string>

#include "content/LowPoly.h"
#include "content/city/CityMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"

namespace content::city {
namespace {

using platform::GameObject;
using platform::MaterialPtr;
using platform::MeshPtr;

// A kind of scenery: its name, the mesh it draws (none: the city's batches draw it) and the
// box it stands as.
struct Kind {
  const char* name;
  MeshPtr CityMeshes::*mesh;
  const Box* solid;
};
const Box kUnitWalls = wallBox({1, 1, 1});  // scaled to each building's measures
const Kind kGround{"Ground", nullptr, &kGroundBox};
const Kind kPark{"Park", nullptr, &kParkBox};
const Kind kTree{"Tree", nullptr, &kTrunkBox};  // the foliage is above every form
const Kind kBuilding{"Building", nullptr, &kUnitWalls};
const Kind kBarricade{"Barricade", &CityMeshes::barricade, &kBarricadeBox};

// The boxes' faces as one static triangle mesh. Triangles rather than box volumes: ray casts
// against a long, thin box (a road's asphalt is 0.04 m thick and 400 m long) land far off its
// surface, while a ray meets a triangle exactly.
std::shared_ptr<const platform::TriangleMesh> solidOf(const std::vector<Box>& boxes) {
  // Corner k has bit 0 for +X, bit 1 for +Y, bit 2 for +Z; two triangles per face.
  static constexpr uint32_t kFaces[][6] = {{0, 2, 6, 0, 6, 4}, {1, 5, 7, 1, 7, 3},
                                           {0, 4, 5, 0, 5, 1}, {2, 3, 7, 2, 7, 6},
                                           {0, 1, 3, 0, 3, 2}, {4, 6, 7, 4, 7, 5}};
  auto mesh = std::make_shared<platform::TriangleMesh>();
  for (const Box& box : boxes) {
    const auto first = static_cast<uint32_t>(mesh->vertices.size());
    for (int k = 0; k < 8; ++k) {
      const platform::Vector3 sign((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f,
                                   (k & 4) ? 0.5f : -0.5f);
      mesh->vertices.push_back(box.center + sign * box.size);
    }
    for (const auto& face : kFaces)
      for (uint32_t corner : face) mesh->indices.push_back(first + corner);
  }
  return mesh;
}

platform::Template solid(const char* name, const MeshPtr& mesh, const std::vector<Box>& boxes,
                         const std::vector<MaterialPtr>& materials) {
  return {name, [name, mesh, solid = solidOf(boxes), materials](platform::Scene& scene) {
            GameObject* object =
                mesh ? meshObject(scene, nullptr, name, mesh, materials) : scene.createObject(name);
            object->addComponent<platform::MeshCollider>(solid);
            return object;
          }};
}

platform::Template solid(const Kind& kind, const std::vector<MaterialPtr>& materials) {
  return solid(kind.name, kind.mesh ? meshes().*kind.mesh : nullptr, {*kind.solid}, materials);
}

}  // namespace

SceneryTemplates makeSceneryTemplates(const std::vector<MaterialPtr>& materials) {
  SceneryTemplates t;
  t.ground = solid(kGround, materials);
  t.roads = solid("Roads", nullptr, roadBoxes(), materials);
  t.park = solid(kPark, materials);
  t.tree = solid(kTree, materials);
  t.building = solid(kBuilding, materials);
  t.barricade = solid(kBarricade, materials);
  t.materials = materials;
  return t;
}

std::vector<const platform::Template*> SceneryTemplates::all() const {
  return {&ground, &roads, &park, &tree, &building, &barricade};
}

}  // namespace content::city
