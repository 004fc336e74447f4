#pragma once
// The city's scenery as templates: each kind stands as a static collider made of the boxes it is
// drawn to, so robots, vehicles and wrecks rest on the roads and stop at walls. The static city's
// kinds are drawn by its batches; a road block, placed per level, draws its own mesh.
#include <vector>

#include "platform/core/Template.h"
#include "platform/render/Material.h"

namespace content::city {

struct SceneryTemplates {
  platform::Template ground, roads, park, tree, barricade;
  platform::Template building;  // walls of 1 × 1 × 1 m: scale each copy to its building
  std::vector<platform::MaterialPtr> materials;  // what the city's batches draw with

  std::vector<const platform::Template*> all() const;
};

// `materials`: the vertex-coloured scenery material set.
SceneryTemplates makeSceneryTemplates(const std::vector<platform::MaterialPtr>& materials);

}  // namespace content::city
