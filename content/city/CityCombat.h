#pragma once
// The fight in "The City 1": which physics layers meet, the player's forms made solid,
// damageable and armed, the controller's kill checker and weapon set, every level's guard
// turret, the parked traffic and, for the second mission's levels, the enemies round the open
// squares with the spawners that keep sending cars.
#include "content/city/CityParts.h"

class RoboTransformControler_KP;
class WeaponController;

namespace content::player {
struct Forms;
}
namespace content::hud {
struct Hud;
}

namespace content::city {

// The layer rules and the controller's components, before the HUD binds its buttons to them.
WeaponController& armController(platform::Scene& scene, const CityTemplates& templates,
                                platform::GameObject& controls);

// The rest, once the forms, the levels and the HUD stand.
void buildCombat(platform::Scene& scene, const CityTemplates& templates, const player::Forms& forms,
                 const LevelContent& levels, const hud::Hud& hud, WeaponController& weaponSet);

// The second mission's content root, built for a level index of 5 or more.
platform::GameObject* buildMissionTwo(platform::Scene& scene, const CityTemplates& templates,
                                      const player::Forms& forms);

}  // namespace content::city
