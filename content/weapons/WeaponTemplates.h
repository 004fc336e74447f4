#pragma once
// The fight's templates: the player's rocket, the rounds of the four weapons, the enemies'
// shells, the explosion that every kill and wrecked car shows, the robot's weapon models and
// the weapon button's icons.
#include <array>
#include <vector>

#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace content::weapons {

// The weapon numbers of the controller's weapon set, in the order the weapon button cycles.
enum Weapon : int { Gun, Cannon, Pod, Scatter, WeaponCount };

struct WeaponTemplates {
  platform::Template rocket;     // the rocket button's rocket: explosive, wrecks traffic it touches
  platform::Template explosion;  // fireball, smoke and flash; removes itself
  std::array<platform::Template, WeaponCount> rounds;  // what each weapon fires
  platform::Template enemyShell;  // what enemy launchers and the guard turret fire
  platform::Template hitSpark;    // a short flash and knock where one of the player's rounds ends
  std::array<platform::Template, WeaponCount> models;  // the robot's weapon models

  std::vector<const platform::Template*> all() const;
};

// `paint`: the chosen robot's material set, which the rocket and the weapon models wear;
// `carWreck`: what a traffic car the rocket touches leaves.
WeaponTemplates makeWeaponTemplates(const std::vector<platform::MaterialPtr>& paint,
                                    const platform::Template& carWreck);

// The weapon button's icons, by weapon number.
const std::array<platform::SpritePtr, WeaponCount>& weaponIcons();

}  // namespace content::weapons
