#include "content/enemies/EnemyTemplates.h"

#include "content/LowPoly.h"
#include "content/enemies/EnemyMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::enemies {
namespace {

enum class Paint { Olive, Gunmetal };

struct KindEntry {
  const char* tag;  // also the object's name
  platform::MeshPtr EnemyMeshes::*mesh;
  Paint paint;
};
// By Kind.
constexpr KindEntry kKinds[KindCount] = {{"Enemy", &EnemyMeshes::car, Paint::Olive},
                                         {"tank", &EnemyMeshes::droid, Paint::Gunmetal},
                                         {"tank1", &EnemyMeshes::humanoid, Paint::Gunmetal},
                                         {"tank2", &EnemyMeshes::tank, Paint::Olive},
                                         {"tank3", &EnemyMeshes::mech, Paint::Gunmetal}};

}  // namespace

EnemyTemplates makeEnemyTemplates(const std::vector<platform::MaterialPtr>& olive,
                                  const std::vector<platform::MaterialPtr>& gunmetal) {
  EnemyTemplates t;
  for (int k = 0; k < KindCount; ++k) {
    const KindEntry& kind = kKinds[k];
    const auto& materials = kind.paint == Paint::Olive ? olive : gunmetal;
    t.kinds[static_cast<std::size_t>(k)] = {kind.tag, [kind, materials](platform::Scene& scene) {
                                              platform::GameObject* o =
                                                  meshObject(scene, nullptr, kind.tag,
                                                             meshes().*kind.mesh, materials);
                                              o->setTag(kind.tag);
                                              return o;
                                            }};
  }
  return t;
}

std::vector<const platform::Template*> EnemyTemplates::all() const {
  std::vector<const platform::Template*> out;
  for (const platform::Template& t : kinds) out.push_back(&t);
  return out;
}

}  // namespace content::enemies
