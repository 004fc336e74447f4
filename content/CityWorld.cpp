// The city itself: ground, roads, blocks of buildings and parks, the sun and the sky.
#include <string>

#include "content/CityAssets.h"
#include "content/CityParts.h"
#include "content/LowPoly.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace content::city {
namespace {

using platform::Color;
using platform::Vector3;

// makeMaterials indexes this by `robotSet`; a paint added here stays out of reach until the range
// check there is widened too.
constexpr Color kRobotPaint[] = {
    {0.80f, 0.12f, 0.10f}, {0.16f, 0.62f, 0.26f}, {0.95f, 0.76f, 0.10f}};
constexpr Color kJoints{0.18f, 0.18f, 0.20f};
constexpr Color kVisor{0.20f, 0.95f, 1.00f};
constexpr Color kGlass{0.25f, 0.33f, 0.42f};
constexpr Color kEnemyRed{1.0f, 0.12f, 0.08f};

// Blocks kept open as parks, by block column and row.
bool isPark(int column, int row) {
  return (column == 2 && row == 2) || (column == 4 && row == 1) || (column == 1 && row == 4) ||
         (column == 5 && row == 5) || (column == 0 && row == 0);
}

// Draws from `layout` in a set order: the building count, then a model and a quarter turn for each
// building. A lone building stands at the block's centre in full size. Two or more take the
// offsets in sequence, so a pair fills the -z half and leaves the other half empty.
void buildBlock(platform::Scene& scene, platform::Transform& parent, const Assets& a,
                const Materials& m, Vector3 center, Layout& layout) {
  // Up to four buildings, one per quarter of the block, set back from the kerb.
  const float quarter = kBlockSize * 0.25f;
  const Vector3 offsets[] = {{-quarter, 0, -quarter},
                             {quarter, 0, -quarter},
                             {-quarter, 0, quarter},
                             {quarter, 0, quarter}};
  // The upper bound is excluded, so this gives 1 to 4 and stays within the four offsets.
  const int count = layout.range(1, 5);
  if (count == 1) {
    // Picks model 4, 5 or 6; `a.buildings` needs at least seven entries for this and for the draw
    // in the loop.
    const Building& b = a.buildings[static_cast<size_t>(layout.range(4, 7))];
    meshObject(scene, &parent, "Building", b.mesh, m.city, center,
               {0, 90.0f * layout.range(0, 4), 0});
    return;
  }
  for (int i = 0; i < count; ++i) {
    const Building& b = a.buildings[static_cast<size_t>(layout.range(0, 6))];
    // Small footprints only, so neighbours do not overlap.
    const float scale = std::min(1.0f, (kBlockSize * 0.5f - 1.5f) / std::max(b.width, b.depth));
    platform::GameObject* o = meshObject(scene, &parent, "Building", b.mesh, m.city,
                                         center + offsets[i], {0, 90.0f * layout.range(0, 4), 0});
    // The longer side sets the scale, so the footprint still fits its quarter after a 90 degree
    // turn, and the cap of 1 keeps small models from growing. With a limit of 12, a 16 by 10
    // building gets 12 / 16 = 0.75 and covers 12 by 7.5. Height is left unscaled.
    o->transform().setLocalScale({scale, 1, scale});
  }
}

void buildPark(platform::Scene& scene, platform::Transform& parent, const Assets& a,
               const Materials& m, Vector3 center, Layout& layout) {
  // The trees become children of this object, so their spots are offsets from the park's centre.
  platform::GameObject* park = meshObject(scene, &parent, "Park", a.park, m.city, center);
  for (int i = 0; i < 9; ++i) {
    const Vector3 spot(layout.range(-16.0f, 16.0f), 0, layout.range(-16.0f, 16.0f));
    // A spot at x = -2.5 is dropped, not moved, so a park may hold fewer than nine trees. Skipping
    // before the angle and size are drawn also changes which numbers the later blocks receive.
    if (std::abs(spot.x) < 3) continue;  // keep the path clear
    meshObject(scene, &park->transform(), "Tree", a.tree, m.city, spot,
               {0, layout.range(0.0f, 360.0f), 0})
        ->transform()
        .setLocalScale(Vector3(layout.range(0.8f, 1.3f)));
  }
}

}  // namespace

Materials makeMaterials(int robotSet) {
  // An unknown set falls back to red instead of reading past the paint table.
  if (robotSet < 0 || robotSet > 2) robotSet = 0;
  Materials m;
  // The order must follow the Slot enum: paint, dark, glow, glass. The enemy sets below keep it
  // too and reuse form[3], so `form` has to be filled first.
  m.form = {litMaterial("robot paint", kRobotPaint[robotSet]), litMaterial("robot joints", kJoints),
            glowMaterial("robot visor", kVisor), litMaterial("glass", kGlass)};
  auto joints = litMaterial("enemy joints", Color(0.14f, 0.15f, 0.15f));
  auto lamps = glowMaterial("enemy lamps", kEnemyRed);
  // Joints, lamps and glass are shared objects, so recolouring one through this set also changes
  // it in `gunmetal`.
  m.olive = {litMaterial("olive", Color(0.40f, 0.43f, 0.22f)), joints, lamps, m.form[3]};
  m.gunmetal = {litMaterial("gunmetal", Color(0.30f, 0.32f, 0.35f)), joints, lamps, m.form[3]};
  m.city = {litMaterial("city", Color::white())};
  auto glow = glowMaterial("transformation glow", Color(0.35f, 0.9f, 1.0f));
  // One material fills all four slots, so each part glows alike whatever slot it was built for.
  m.effect = {glow, glow, glow, glow};
  return m;
}

void buildWorld(platform::Scene& scene, const Materials& m) {
  const Assets& a = assets();

  auto sky = platform::makeSkyMaterial("City Sky");
  platform::RenderSettings::skybox = sky;
  platform::RenderSettings::fog = true;
  // Taking the fog colour from the sky's horizon lets distant buildings fade into the sky without
  // a visible edge.
  platform::RenderSettings::fogColor = sky->getColor(platform::param::kHorizonColor);
  platform::RenderSettings::fogStartDistance = 90;
  platform::RenderSettings::fogEndDistance = 420;
  platform::RenderSettings::ambientSkyColor = Color(0.56f, 0.62f, 0.72f);
  platform::RenderSettings::ambientGroundColor = Color(0.32f, 0.29f, 0.25f);

  platform::GameObject* sun = scene.createObject("Sun");
  sun->transform().setEulerAngles({45, 35, 0});
  auto* light = sun->addComponent<platform::Light>(platform::LightType::Directional);
  light->color = Color(1.0f, 0.92f, 0.80f);
  light->intensity = 1.1f;

  platform::GameObject* city = scene.createObject("City");
  meshObject(scene, &city->transform(), "Ground", a.ground, m.city);
  meshObject(scene, &city->transform(), "Roads", a.roads, m.city);

  // One sequence runs through all blocks, column by column. An extra draw in one block, or a
  // change to isPark, therefore reshuffles every block after it.
  Layout layout(0x17C17u);
  platform::GameObject* blocks = scene.createObject("Blocks", &city->transform());
  for (int column = 0; column + 1 < static_cast<int>(kRoadLines.size()); ++column) {
    for (int row = 0; row + 1 < static_cast<int>(kRoadLines.size()); ++row) {
      // A block lies between two neighbouring road lines, so n lines give n - 1 blocks per axis.
      // Lines at 0 and 52 would put the centre at 26.
      const Vector3 center((kRoadLines[column] + kRoadLines[column + 1]) * 0.5f, 0,
                           (kRoadLines[row] + kRoadLines[row + 1]) * 0.5f);
      if (isPark(column, row))
        buildPark(scene, blocks->transform(), a, m, center, layout);
      else
        buildBlock(scene, blocks->transform(), a, m, center, layout);
    }
  }
}

}  // namespace content::city
