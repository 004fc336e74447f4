#include "content/city/CityCombat.h"

#include <array>
#include <cmath>
#include <string>

#include "content/hud/CityHud.h"
#include "content/player/PlayerForms.h"
#include "content/weapons/CombatLayers.h"
#include "content/weapons/CombatSounds.h"
#include "mission/RocketColisionChecker.h"
#include "packages/weaponsystem/WeaponLauncher.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "state/GlobalScripts.h"
#include "weapons/DamageManager.h"
#include "weapons/EnemyShoot1.h"
#include "weapons/PlayerDroidDamage.h"
#include "weapons/PlayerHealth.h"
#include "weapons/Rocketbombing.h"
#include "weapons/Spawner.h"
#include "weapons/WeaponController.h"

namespace content::city {
namespace {

using platform::GameObject;
using platform::Vector3;

constexpr float kRocketSpeed = 60;

// The four weapons of the set, by weapon number.
struct WeaponEntry {
  const char* name;
  float fireRate;  // salvoes a second
  int projectiles;
  float spread;  // degrees
  float speed;
  bool flash;
};
constexpr WeaponEntry kWeapons[weapons::WeaponCount] = {{"Gun", 10, 1, 1.5f, 90, true},
                                                        {"Cannon", 1.5f, 1, 0, 70, true},
                                                        {"Pod", 1, 2, 4, 50, false},
                                                        {"Scatter", 1.2f, 8, 8, 80, true}};

// Where each level's guard turret stands: on the pavement at the right of the street, ahead of
// the start and just out of its range there, so that it opens fire once the player moves up.
// Only the first level has one: the droid levels are guarded by their droids.
constexpr float kTurretAhead = 42, kTurretSide = 8;

GameObject* muzzleFlash(platform::Scene& scene, GameObject& launcher) {
  GameObject* flash = scene.createObject("Muzzle Flash", &launcher.transform());
  auto* light = flash->addComponent<platform::Light>(platform::LightType::Point);
  light->color = platform::Color(1.0f, 0.8f, 0.45f);
  light->intensity = 2.5f;
  light->range = 8;
  flash->setActive(false);
  return flash;
}

// The player's forms: solid on the player's layer, 5000 hit points, the health bar, droid fire
// taken on the same hit points, and the rocket launcher on the nozzle.
void armForms(const CityTemplates& t, const player::Forms& forms, const hud::Hud& hud) {
  for (GameObject* form : forms.slots) {
    form->setLayer(layers::kPlayer);
    form->addComponent<DamageManager>()->HitSound = {sounds::hit()};
    auto* health = form->addComponent<PlayerHealth>();
    health->maxHealth = 100;
    health->healthProgress = hud.health;
    health->deathSound = sounds::explosion();
    health->particles = t.weapons.explosion;
    if (!form->getComponent<platform::AudioSource>())
      form->addComponent<platform::AudioSource>()->playOnAwake = false;
    form->addComponent<PlayerDroidDamage>();

    platform::Transform* nozzle = form->transform().find("rocketnozzle");
    if (!nozzle) continue;  // the controller's set-up check names the form
    GameObject& n = nozzle->gameObject();
    auto* launcher = n.addComponent<Rocketbombing>();
    launcher->bullet = t.weapons.rocket;
    launcher->muzzlePoint = nozzle;
    launcher->speed = kRocketSpeed;
    launcher->rocketsound = sounds::rocketLaunch();
    auto* source = n.addComponent<platform::AudioSource>();
    source->playOnAwake = false;
    launcher->player = source;
  }
}

// The robot's weapon models on its right forearm, the first weapon's shown.
void equipRobotWeapons(const CityTemplates& t, GameObject& robot, WeaponController& set) {
  platform::Transform* arm = robot.transform().find("arm_R");
  platform::Transform& holder = arm ? *arm : robot.transform();
  for (int w = 0; w < weapons::WeaponCount; ++w) {
    GameObject* model =
        platform::instantiate(t.weapons.models[static_cast<std::size_t>(w)], &holder);
    model->transform().setLocalPosition(arm ? Vector3(0.3f, -0.75f, 0.25f)
                                            : Vector3(1.4f, 2.2f, 0.3f));
    model->setActive(w == set.CurrentWeapon);
    set.roboweaponlist.emplace_back(model);
  }
}

GameObject* placeTurret(const CityTemplates& t, const player::Forms& forms, const Pose& from,
                        platform::Transform* parent) {
  const platform::Quaternion turn = platform::math::euler(0, from.yaw, 0);
  GameObject* turret = platform::instantiate(
      t.enemies.turret, from.position + turn * Vector3(kTurretSide, 0, kTurretAhead), turn, parent);
  if (platform::Transform* head = turret->transform().find("Turret Head")) {
    if (auto* aim = head->gameObject().getComponent<EnemyShoot1>()) {
      // The robot, the leopard and the helicopter, in that order of preference.
      aim->Target = {forms.slots[0], forms.slots[1], forms.slots[3]};
    }
  }
  return turret;
}

}  // namespace

WeaponController& armController(platform::Scene& scene, const CityTemplates& t,
                                GameObject& controls) {
  layers::applyCollisionRules();

  auto* kills = controls.addComponent<RocketColisionChecker>();
  kills->bulletCarExplosion = t.weapons.explosion;
  kills->dummyCar = t.wrecks[enemies::Car];
  // The droids the player kills fly apart in their own parts, charred: by tag the hovering
  // droid ("tank"), the walker, the wheeled tank and the mech.
  kills->dummydroid = t.droids.wrecks[droids::Hover];
  kills->robotDummy = t.droids.wrecks[droids::Walker];
  kills->tankDummy = t.droids.wrecks[droids::Wheeled];
  kills->mechroboDummy = t.droids.wrecks[droids::Mech];

  auto* set = controls.addComponent<WeaponController>();
  GameObject* rack = scene.createObject("Weapons");
  for (int w = 0; w < weapons::WeaponCount; ++w) {
    const WeaponEntry& entry = kWeapons[w];
    GameObject* o = scene.createObject(std::string("Weapon ") + entry.name, &rack->transform());
    auto* launcher = o->addComponent<packages::WeaponLauncher>();
    launcher->fireRate = entry.fireRate;
    launcher->projectilesPerSalvo = entry.projectiles;
    launcher->spread = entry.spread;
    launcher->muzzleSpeed = entry.speed;
    launcher->projectile = t.weapons.rounds[static_cast<std::size_t>(w)];
    launcher->launchSound = w == weapons::Pod ? sounds::rocketLaunch() : sounds::gunShot();
    if (entry.flash) launcher->muzzleFlash = muzzleFlash(scene, *o);
    launcher->onShot = WeaponController::salvoHook();
    auto* source = o->addComponent<platform::AudioSource>();
    source->playOnAwake = false;
    set->WeaponLists.emplace_back(o);
  }
  const auto& icons = weapons::weaponIcons();
  set->images.assign(icons.begin(), icons.end());
  return *set;
}

void buildCombat(platform::Scene& scene, const CityTemplates& t, const player::Forms& forms,
                 const LevelContent& levels, const hud::Hud& hud, WeaponController& weaponSet) {
  armForms(t, forms, hud);
  equipRobotWeapons(t, *forms.slots[0], weaponSet);
  weaponSet.weaponsbuttons = hud.weaponButton;

  // The droid levels (1 to 4) are guarded by their droids, the laser turret among them.
  if (!levels.roots.empty()) placeTurret(t, forms, kStartPoints[0], &levels.roots[0]->transform());

  traffic::parkTraffic(scene, t.traffic);
  if (GlobalScripts::CurrLevelIndex >= 5) {
    GameObject* missionTwo = buildMissionTwo(scene, t, forms);
    placeTurret(t, forms, kRobotDefault, &missionTwo->transform());
  }
}

}  // namespace content::city
