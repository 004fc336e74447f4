// The sun's shadow map drawn for real: a box between the sun and a ground plane darkens the
// ground exactly where its shadow falls, from inside the view or from outside it; glass throws
// none, and switching shadows off takes them away; a sunlit wall shows neither acne nor a
// stair-stepped shadow under its roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/app/render/RenderFixture.h"

using namespace platform;
using rendertest::expectColor;

namespace {

MaterialPtr lit(Color c, ShaderKind kind = ShaderKind::Lit) {
  auto m = std::make_shared<Material>("lit", kind);
  m->setColor(c);
  return m;
}

// Ground albedo 0.8 under a white sun at 45 degrees and a flat ambient of 0.2:
// lit 0.8 × (0.2 + cos 45°), shadowed 0.8 × 0.2.
constexpr int kLitGround = 185;
constexpr int kShadowedGround = 41;

}  // namespace

class ShadowRender : public rendertest::RenderFixture {
 protected:
  // A 40 m ground plane, the sun shining down at 45 degrees towards +Z, and the camera 25 m up
  // looking straight down (+X to the right of the picture, +Z to its top). A box's shadow lands
  // on the ground displaced towards +Z by the box's height.
  void build(Vector3 casterAt, MaterialPtr casterMaterial) {
    scene([&](Scene& s) {
      GameObject* ground = s.createObject("ground");
      ground->addComponent<MeshRenderer>(Mesh::plane(40, 40), lit(Color(0.8f, 0.8f, 0.8f)));
      GameObject* box = s.createObject("box");
      box->transform().setPosition(casterAt);
      box->transform().setLocalScale(Vector3(2));
      box->addComponent<MeshRenderer>(Mesh::box(), std::move(casterMaterial));
      GameObject* sun = s.createObject("sun");
      sun->transform().setEulerAngles({45, 0, 0});
      sun->addComponent<Light>(LightType::Directional)->intensity = 1;
    });
    RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color(0.2f, 0.2f, 0.2f);
    camera->transform().setPosition({0, 25, 0});
    camera->transform().setEulerAngles({90, 0, 0});
  }

  void drawWithShadows(bool on) {
    app::Renderer::ShadowSettings settings = renderer.shadowSettings();
    settings.enabled = on;
    renderer.setShadowSettings(settings);
    draw();
  }
};

TEST_F(ShadowRender, ABoxDarkensTheGroundWhereItsShadowFallsAndNowhereElse) {
  struct Case {
    const char* what;
    Vector3 at;  // a 2 m box; every case's shadow covers x -1..1, z 2..6 on the ground
    ShaderKind kind;
    bool shadow;
  } cases[] = {
      {"opaque box in view", {0, 4, 0}, ShaderKind::Lit, true},
      {"opaque box above and behind the camera", {0, 30, -26}, ShaderKind::Lit, true},
      {"unlit opaque box", {0, 4, 0}, ShaderKind::Unlit, true},
      {"glass box", {0, 4, 0}, ShaderKind::Transparent, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool glass = c.kind == ShaderKind::Transparent;
    build(c.at, lit(Color(0.9f, 0.5f, 0.2f, glass ? 0.5f : 1.0f), c.kind));
    drawWithShadows(false);
    const std::vector<uint8_t> without = pixels;
    drawWithShadows(true);
    EXPECT_EQ(renderer.stats().shadowCasters, glass ? 1 : 2);  // the ground casts too

    // The footprint on the screen (the camera looks straight down: a rectangle).
    const auto [x0, y0] = project({-1, 0, 6});
    const auto [x1, y1] = project({1, 0, 2});
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    const auto [cx, cy] = project({0, 0, 4});
    const auto [ox, oy] = project({0, 0, -5});  // the other side of the box
    const auto [sx, sy] = project({4, 0, 4});   // beside the shadow
    expectColor(at(ox, oy), kLitGround, kLitGround, kLitGround);
    expectColor(at(sx, sy), kLitGround, kLitGround, kLitGround);
    const int inside = c.shadow ? kShadowedGround : kLitGround;
    expectColor(at(cx, cy), inside, inside, inside);

    // Every pixel the shadow changed lies in the footprint (give or take the filter's reach),
    // and the footprint's inside is dark all over.
    const int margin = 3;
    int changedOutside = 0, litInside = 0, changed = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const bool differs =
            std::abs(pixels[i] - without[i]) > 4 || std::abs(pixels[i + 1] - without[i + 1]) > 4;
        changed += differs;
        const bool nearFootprint =
            x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
        const bool deepInside =
            x >= x0 + margin && x <= x1 - margin && y >= y0 + margin && y <= y1 - margin;
        if (differs && !nearFootprint) ++changedOutside;
        if (c.shadow && deepInside && std::abs(pixels[i] - kShadowedGround) > 6) ++litInside;
      }
    }
    EXPECT_EQ(changedOutside, 0);  // the box's own lit top included: no self-shadowing
    EXPECT_EQ(litInside, 0);
    if (!c.shadow) {
      EXPECT_EQ(changed, 0);
    }
  }
}

TEST_F(ShadowRender, ShadowsFollowTheCasterAndCostOneDrawPerShape) {
  build({0, 4, 0}, lit(Color(0.5f, 0.5f, 0.5f)));
  GameObject* box = GameObject::find("box");
  ASSERT_NE(box, nullptr);
  drawWithShadows(true);
  const auto [ax, ay] = project({0, 0, 4});
  const auto [bx, by] = project({6, 0, 4});
  expectColor(at(ax, ay), kShadowedGround, kShadowedGround, kShadowedGround);
  expectColor(at(bx, by), kLitGround, kLitGround, kLitGround);
  const int withShadows = renderer.stats().drawCalls;

  // Moved 6 m along +X, the shadow goes with it.
  box->transform().setPosition({6, 4, 0});
  draw();
  expectColor(at(ax, ay), kLitGround, kLitGround, kLitGround);
  expectColor(at(bx, by), kShadowedGround, kShadowedGround, kShadowedGround);

  // Twenty more boxes of the same shape add casters but no shadow draws.
  for (int i = 0; i < 20; ++i) {
    GameObject* o = engine.activeScene().createObject("more");
    const int column = i % 5, row = i / 5;
    o->transform().setPosition(
        {-8.0f + static_cast<float>(column) * 2.5f, 1, -8.0f - static_cast<float>(row) * 2.5f});
    o->addComponent<MeshRenderer>(box->getComponent<MeshRenderer>()->mesh,
                                  lit(Color(0.3f, 0.6f, 0.3f)));
  }
  engine.frame(0.02f);
  draw();
  EXPECT_EQ(renderer.stats().drawCalls, withShadows);
  EXPECT_EQ(renderer.stats().shadowCasters, 22);  // the ground, the box and twenty more

  drawWithShadows(false);
  expectColor(at(bx, by), kLitGround, kLitGround, kLitGround);
  EXPECT_EQ(renderer.stats().shadowCasters, 0);
  EXPECT_EQ(renderer.stats().drawCalls, withShadows - 2);  // neither the ground's nor the boxes'
}

TEST_F(ShadowRender, ShadowEdgesStayStillWhileTheCameraSlides) {
  // The caster is above and behind the camera, so the picture holds only the ground and the
  // shadow: sliding the camera by exactly one pixel's width of ground must move the picture by
  // exactly one pixel, shadow edges included (a map following the camera smoothly would shift
  // its texels under the ground and the filtered edges would crawl).
  build({0, 30, -26}, lit(Color(0.5f, 0.5f, 0.5f)));
  camera->transform().setEulerAngles({90, 0, 0});
  const float pixelsPerMetre =
      camera->projectionMatrix(static_cast<float>(kWidth) / kHeight)[1][1] * kHeight * 0.5f / 25.0f;
  const float step = 1.0f / pixelsPerMetre;
  drawWithShadows(true);
  const auto [ex, ey] = project({0, 0, 4});
  ASSERT_LT(at(ex, ey).r, 60);  // the shadow is in the picture
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const std::vector<uint8_t> before = pixels;
    camera->transform().setPosition({step * static_cast<float>(i), 25, 0});
    draw();
    int moved = 0, edges = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x + 1 < w; ++x) {
        const size_t now =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const size_t was = now + 4;  // the same spot of ground, one pixel to the right before
        moved += std::abs(pixels[now] - before[was]) > 2;
        edges += before[was] > kShadowedGround + 10 && before[was] < kLitGround - 10;
      }
    }
    EXPECT_GT(edges, 20);  // there are filtered edges to crawl
    EXPECT_EQ(moved, 0);
  }
}

TEST_F(ShadowRender, ASunlitWallShowsNoAcneNorSawToothUnderItsRoof) {
  // A wall facing the camera, lit by a sun that skims across it, every pixel of it in the sun.
  // Thin walls are the robot's plates, whose back faces lie just behind the lit front; the roof
  // is a building's: a slab on top reaching a little beyond the wall, whose underside's edge
  // crosses the map's texels at a slant. Whatever shadow the sun draws here runs straight along
  // the roof's edge, so every row of the wall is one shade; acne and saw-teeth break rows up.
  struct Case {
    const char* what;
    float thickness;  // metres
    Vector3 sun;      // the sun's turn (degrees): pitch, then yaw from the wall's normal
    float overhang;   // metres the roof reaches beyond the wall (0: no roof)
  } cases[] = {
      {"thick wall, low sun", 1.0f, {15, 80, 0}, 0},
      {"plate, low sun", 0.03f, {15, 80, 0}, 0},
      {"plate, sun at 45 degrees", 0.03f, {45, 45, 0}, 0},
      {"thin roof edge", 10, {45, 35, 0}, 0.2f},
      {"deep roof edge", 10, {45, 35, 0}, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene([&](Scene& s) {
      GameObject* wall = s.createObject("wall");  // its face at z = 0, its top at y = 0
      wall->transform().setPosition({0, -4, c.thickness * 0.5f});
      wall->transform().setLocalScale({12, 8, c.thickness});
      wall->addComponent<MeshRenderer>(Mesh::box(), lit(Color(0.8f, 0.8f, 0.8f)));
      if (c.overhang > 0) {
        GameObject* roof = s.createObject("roof");
        roof->transform().setPosition({0, 0.4f, c.thickness * 0.5f});
        roof->transform().setLocalScale({12 + 2 * c.overhang, 0.8f, c.thickness + 2 * c.overhang});
        roof->addComponent<MeshRenderer>(Mesh::box(), lit(Color(0.6f, 0.6f, 0.6f)));
      }
      GameObject* sun = s.createObject("sun");
      sun->transform().setEulerAngles(c.sun);
      sun->addComponent<Light>(LightType::Directional)->intensity = 1;
    });
    RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color(0.2f, 0.2f, 0.2f);
    camera->transform().setPosition({0, -2, -12});
    drawWithShadows(false);
    const std::vector<uint8_t> without = pixels;
    drawWithShadows(true);
    ASSERT_GT(renderer.stats().shadowCasters, 0);

    const auto [x0, y0] = project({-5, -0.05f, 0});
    const auto [x1, y1] = project({5, -3.5f, 0});
    ASSERT_LT(x0 + 50, x1);
    ASSERT_LT(y0 + 50, y1);
    // Acne: pixels the shadows change. Saw-teeth: along the roof, the row where the wall turns
    // from the shadow's shade to the sun's wanders up and down.
    int specks = 0, edgeTop = y1, edgeBottom = y0;
    const int sunlit = at((x0 + x1) / 2, y1 - 1).r;
    for (int x = x0; x < x1; ++x) {
      int edge = y0;
      for (int y = y0; y < y1; ++y) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        specks += std::abs(pixels[i] - without[i]) > 6;
        if (at(x, y).r < sunlit - 20) edge = y + 1;
      }
      edgeTop = std::min(edgeTop, edge), edgeBottom = std::max(edgeBottom, edge);
    }
    EXPECT_LE(edgeBottom - edgeTop, 1);
    if (c.overhang == 0) {
      EXPECT_EQ(specks, 0);  // nothing shades a free wall
    }
  }
}
