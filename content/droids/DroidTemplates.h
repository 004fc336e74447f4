#pragma once
// The droids as templates. Each is a whole droid: the body (root volume, physics body, motor,
// weapon, droid health that burns it into debris, the damage manager the player's shots wear
// down, the kill tag), the AI object with its 20 m detection zone, the attack and rest
// behaviours, the activator with its 35 m zone (built off: the AI's first step turns it on and
// the droid goes to sleep until the player comes near), the sight on its eye and one animator.
// Every droid kind has its debris, with the same part names.
#include <array>
#include <vector>

#include "content/droids/DroidEffects.h"
#include "content/droids/DroidKinds.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"

namespace content::droids {

// The droids the levels place: a kind, the tag the kill table counts it by, a paint and a size.
enum Variant : int {
  HoverTank,    // "tank": the hovering missile droid
  WheeledTank,  // "tank": the wheeled gatling droid
  TurretTank,   // "tank": the laser turret
  Walker1,      // "tank1": the walking gatling droid
  Wheeled2,     // "tank2": the wheeled droid grown to a small tank
  Mech3,        // "tank3": the laser mech with a navigation agent
  VariantCount
};

struct DroidTemplates {
  std::array<platform::Template, VariantCount> droids;
  std::array<platform::Template, VariantCount> debris;  // what droid fire leaves of each
  std::array<platform::Template, KindCount> wrecks;     // what the player's kills send flying
  DroidEffects effects;

  const platform::Template& operator[](Variant v) const { return droids[v]; }
  std::vector<const platform::Template*> all() const;
};

// `olive` and `gunmetal`: the enemy paints; `explosion`: the fight's fireball.
DroidTemplates makeDroidTemplates(const std::vector<platform::MaterialPtr>& olive,
                                  const std::vector<platform::MaterialPtr>& gunmetal,
                                  const platform::Template& explosion);

// The tag a variant is counted by.
const char* tagOf(Variant v);

// Tuning the levels and tests read.
inline constexpr float kDetectionRadius = 20;
inline constexpr float kActiveRadius = 35;
inline constexpr float kHoverHeight = 1.6f;  // where a hover droid is placed above the street

}  // namespace content::droids
