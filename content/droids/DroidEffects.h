#pragma once
// What the droids' weapons fire and leave behind: the homing missile with its smoke trail, the
// blast that ends it (the fireball and a blast that hurts the player's forms), the spark a
// gatling round strikes (pooled by each gatling), the laser ray and its impact, and the glowing
// pillar a droid arrives through.
#include "platform/core/Template.h"
#include "platform/render/Material.h"

namespace content::droids {

struct DroidEffects {
  platform::Template missile;      // homing, from the hover droid's launcher pods
  platform::Template blast;        // where a missile ends
  platform::Template spark;        // a gatling round's impact; deactivates itself when spent
  platform::Template laserRay;     // built inactive; hides itself when its run ends
  platform::Template laserImpact;  // removes itself once stopped and spent
  platform::Template arrival;      // a pillar of light; its spawn effect releases what it is given
};

// `explosion`: the fight's fireball, which the missile's blast shows.
DroidEffects makeDroidEffects(const platform::Template& explosion);

// The hit points a missile's blast takes from a player's form within its radius.
inline constexpr int kMissileDamage = 60;
inline constexpr float kMissileBlastRadius = 3.5f;

// Effect materials shared by the droids' effects and debris.
const platform::MaterialPtr& droidFire();
const platform::MaterialPtr& droidSmoke();

}  // namespace content::droids
