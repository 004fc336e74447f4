#pragma once
// The enemies that stand in the levels as templates, one per kind, each tagged as the kill
// table expects.
#include <array>
#include <vector>

#include "platform/core/Template.h"
#include "platform/render/Material.h"

namespace content::enemies {

enum Kind : int { Car, Droid, Humanoid, Tank, Mech, KindCount };

struct EnemyTemplates {
  std::array<platform::Template, KindCount> kinds;

  const platform::Template& operator[](Kind kind) const { return kinds[kind]; }
  std::vector<const platform::Template*> all() const;
};

// `olive` and `gunmetal`: the two enemy paints, lamps and glass included.
EnemyTemplates makeEnemyTemplates(const std::vector<platform::MaterialPtr>& olive,
                                  const std::vector<platform::MaterialPtr>& gunmetal);

}  // namespace content::enemies
