// The city itself: the sun and the sky, the static colliders of its plan (ground, roads,
// buildings, parks, tree trunks, street furniture) and the one mesh that draws it.
#include <memory>
#include <string>
#include <vector>

#include "content/LowPoly.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityParts.h"
#include "content/city/CityPlan.h"
#include "content/city/StreetFurnitureSolid.h"
#include "content/player/RobotColors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace content::city {
namespace {

using platform::Color;
using platform::Vector3;

constexpr Color kGlass{0.25f, 0.33f, 0.42f};
constexpr Color kEnemyRed{1.0f, 0.12f, 0.08f};

}  // namespace

Materials makeMaterials(int robotSet) {
  Materials m;
  m.form = {litMaterial("robot paint", player::robotPaint(robotSet)),
            litMaterial("robot joints", player::kRobotJoints),
            glowMaterial("robot visor", player::kRobotVisor), litMaterial("glass", kGlass)};
  // The player's forms catch a rim light, so they read against the road and in shadow.
  for (int slot : {kPaint, kDark}) {
    m.form[static_cast<size_t>(slot)]->setFloat(platform::param::kRimLight, player::kRobotRimLight);
  }
  auto joints = litMaterial("enemy joints", Color(0.14f, 0.15f, 0.15f));
  auto lamps = glowMaterial("enemy lamps", kEnemyRed);
  m.olive = {litMaterial("olive", Color(0.40f, 0.43f, 0.22f)), joints, lamps, m.form[3]};
  m.gunmetal = {litMaterial("gunmetal", Color(0.30f, 0.32f, 0.35f)), joints, lamps, m.form[3]};
  m.city = {litMaterial("city", Color::white())};
  // The transformation's rings are light, added over what is behind them: they cast no shadow.
  auto glow =
      std::make_shared<platform::Material>("transformation glow", platform::ShaderKind::Additive);
  glow->setColor(Color(0.35f, 0.9f, 1.0f));
  m.effect = {glow, glow, glow, glow};
  return m;
}

CityTemplates makeTemplates(const Materials& m) {
  CityTemplates t;
  t.forms = player::makeFormTemplates(m.form, m.effect);
  t.wrecks = enemies::makeWreckTemplates();
  t.weapons = weapons::makeWeaponTemplates(m.form, t.wrecks[enemies::Car]);
  t.enemies = enemies::makeEnemyTemplates(m.olive, m.gunmetal, t.weapons.enemyShell);
  t.droids = droids::makeDroidTemplates(m.olive, m.gunmetal, t.weapons.explosion);
  t.scenery = makeSceneryTemplates(m.city);
  t.traffic = traffic::makeTrafficTemplates();
  return t;
}

std::vector<const platform::Template*> CityTemplates::all() const {
  std::vector<const platform::Template*> out = forms.all();
  for (const auto& list :
       {wrecks.all(), weapons.all(), enemies.all(), droids.all(), scenery.all(), traffic.all()})
    out.insert(out.end(), list.begin(), list.end());
  return out;
}

void buildWorld(platform::Scene& scene, const CityTemplates& t) {
  // A clear sky with clouds reaching down towards the horizon, and fog in the horizon's own
  // colour, so that the far blocks fade into the sky rather than end at an edge.
  auto sky = platform::makeSkyMaterial("City Sky");
  sky->setColor(platform::param::kHorizonColor, Color(0.80f, 0.85f, 0.90f));
  // Below the horizon the sky shows only beyond the ground's edge, seen from the air: the tone of
  // the far ground in its fog, so that no crease runs along the horizon.
  sky->setColor(platform::param::kGroundColor, Color(0.66f, 0.69f, 0.72f));
  sky->setFloat(platform::param::kCloudCover, 0.55f);
  sky->setColor(platform::param::kCloudColor, Color(1, 1, 1, 0.8f));
  sky->setFloat(platform::param::kSunSize, 3.0f);
  // The follow camera looks down the street and sees only the sky's lowest band: the disc stands
  // just above the horizon there, on the light's own bearing, so shadows still point away from it.
  sky->setFloat(platform::param::kSunHeight, 7.5f);
  platform::RenderSettings::skybox = sky;
  platform::RenderSettings::fog = true;
  platform::RenderSettings::fogColor = sky->getColor(platform::param::kHorizonColor);
  platform::RenderSettings::fogStartDistance = 110;
  platform::RenderSettings::fogEndDistance = 430;
  platform::RenderSettings::ambientSkyColor = Color(0.58f, 0.64f, 0.74f);
  platform::RenderSettings::ambientGroundColor = Color(0.34f, 0.31f, 0.27f);

  platform::GameObject* sun = scene.createObject("Sun");
  // Ahead on the levels' usual heading (+Z), so the disc shows at the end of the street from the
  // follow camera at the start; the light still falls steeply, for short, clean shadows.
  sun->transform().setEulerAngles({45, 180, 0});
  auto* light = sun->addComponent<platform::Light>(platform::LightType::Directional);
  light->color = Color(1.0f, 0.92f, 0.80f);
  light->intensity = 1.1f;

  platform::GameObject* city = scene.createObject("City");
  platform::instantiate(t.scenery.ground, &city->transform());
  platform::instantiate(t.scenery.roads, &city->transform());

  // What stands: the static colliders, one per building, park and tree trunk, and one for all the
  // street furniture.
  const CityPlan& plan = cityPlan();
  platform::GameObject* blocks = scene.createObject("Blocks", &city->transform());
  auto turned = [](float yaw) { return platform::math::euler(0, yaw, 0); };
  for (const PlacedBuilding& b : plan.buildings) {
    const BuildingSize& s = b.look.size;
    platform::instantiate(t.scenery.building, b.position, turned(b.yaw), &blocks->transform())
        ->transform()
        .setLocalScale({s.width, s.height, s.depth});
  }
  for (const Vector3& park : plan.parks)
    platform::instantiate(t.scenery.park, park, platform::math::identity(), &blocks->transform());
  for (const PlacedThing& tree : plan.trees) {
    platform::instantiate(t.scenery.tree, tree.position, turned(tree.yaw), &blocks->transform())
        ->transform()
        .setLocalScale(Vector3(tree.scale));
  }
  static const auto furniture = streetFurnitureSolid(plan.props);  // the plan never changes
  scene.createObject(std::string(kStreetFurnitureName), &blocks->transform())
      ->addComponent<platform::MeshCollider>(furniture);

  // What is seen: the city merged into one mesh.
  meshObject(scene, &city->transform(), "City Look", meshes().staticCity, t.scenery.materials);
}

}  // namespace content::city
