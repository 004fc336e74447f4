#pragma once
// The enemies as templates, one per kind, each tagged as the kill table expects: a solid body
// on the enemies' layer with 100 hit points and a gun that fires at the player's form once it
// comes within range. Beside them the second mission's spawned car, made at a tenth of size for
// the spawners' scale of 5 to 19, and the guard turret that each level sets in a street.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"

namespace content::enemies {

enum Kind : int { Car, Droid, Humanoid, Tank, Mech, KindCount };

struct EnemyTemplates {
  std::array<platform::Template, KindCount> kinds;
  platform::Template spawnedCar;            // "Enemy", a tenth of a car's size
  platform::Vector3 spawnedCarHalfSize{0};  // of its volume, at a scale of 1
  platform::Template turret;                // aims at the targets its binding gives it

  const platform::Template& operator[](Kind kind) const { return kinds[kind]; }
  std::vector<const platform::Template*> all() const;
};

// `olive` and `gunmetal`: the two enemy paints, lamps and glass included; `shell`: what their
// guns and the turret fire.
EnemyTemplates makeEnemyTemplates(const std::vector<platform::MaterialPtr>& olive,
                                  const std::vector<platform::MaterialPtr>& gunmetal,
                                  const platform::Template& shell);

}  // namespace content::enemies
