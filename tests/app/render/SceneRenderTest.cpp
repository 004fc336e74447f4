// The 3D pass drawn for real: known boxes at known pixels, material parameters, lighting, sky,
// effects, batching and culling.
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/app/render/RenderFixture.h"

using namespace platform;
using rendertest::expectColor;

namespace {

MaterialPtr flat(Color c) {
  auto m = std::make_shared<Material>("flat", ShaderKind::Unlit);
  m->setColor(c);
  return m;
}

// Every box shares one mesh, scaled by its object, as content builds a city.
MeshRenderer* addBox(Scene& s, Vector3 at, MaterialPtr material, Vector3 size = vec::one) {
  static const MeshPtr unit = Mesh::box();
  GameObject* o = s.createObject("box");
  o->transform().setPosition(at);
  o->transform().setLocalScale(size);
  return o->addComponent<MeshRenderer>(unit, std::move(material));
}

}  // namespace

class SceneRender : public rendertest::RenderFixture {};

TEST_F(SceneRender, ColouredBoxesLandWhereTheCameraSeesThem) {
  scene([](Scene& s) {
    addBox(s, {-3, 0, 0}, flat(Color(1, 0, 0)));
    addBox(s, {0, 0, 0}, flat(Color(0, 1, 0)));
    addBox(s, {3, 1.5f, 0}, flat(Color(0, 0, 1)));
  });
  draw();
  const auto [rx, ry] = project({-3, 0, -0.5f});
  const auto [gx, gy] = project({0, 0, -0.5f});
  const auto [bx, by] = project({3, 1.5f, -0.5f});
  EXPECT_LT(rx, gx);  // left-handed: -X is on the left,
  EXPECT_LT(by, gy);  // +Y up
  expectColor(at(rx, ry), 255, 0, 0);
  expectColor(at(gx, gy), 0, 255, 0);
  expectColor(at(bx, by), 0, 0, 255);
  expectColor(at(5, 5), 0, 0, 0);
  expectColor(at((rx + gx) / 2, gy), 0, 0, 0);  // the gap between two boxes
  EXPECT_EQ(renderer.stats().drawCalls, 1);     // one mesh shape: one instanced draw
}

TEST_F(SceneRender, MaterialParametersTintCharAndFade) {
  MeshRenderer* box = nullptr;
  scene([&](Scene& s) { box = addBox(s, {0, 0, 0}, flat(Color(0.2f, 0.4f, 0.9f)), {4, 4, 1}); });
  const auto [x, y] = project({0, 0, -0.5f});
  MaterialPtr m = box->material();

  struct Case {
    const char* what;
    void (*apply)(Material&);
    int r, g, b;
  } cases[] = {
      {"clean", [](Material&) {}, 51, 102, 230},
      {"full damage flash", [](Material& k) { k.setColor(param::kDamageColor, Color(1, 0, 0, 1)); },
       255, 0, 0},
      {"half flash", [](Material& k) { k.setColor(param::kDamageColor, Color(1, 0, 0, 0.5f)); },
       153, 51, 115},
      {"charred", [](Material& k) { k.setFloat(param::kBurnLevel, 1); }, 14, 13, 11},
      {"faded out", [](Material& k) { k.setFloat(param::kVisibility, 0); }, 0, 0, 0},
      {"half faded", [](Material& k) { k.setFloat(param::kVisibility, 0.5f); }, 26, 51, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *m = Material("flat", ShaderKind::Unlit);
    m->setColor(Color(0.2f, 0.4f, 0.9f));
    c.apply(*m);
    draw();
    expectColor(at(x, y), c.r, c.g, c.b, c.r == 14 ? 12 : 6);
  }
}

TEST_F(SceneRender, TheSunLightsFacesTurnedToIt) {
  scene([](Scene& s) {
    auto grey = std::make_shared<Material>("concrete", ShaderKind::Lit);
    grey->setColor(Color(0.6f, 0.6f, 0.6f));
    addBox(s, {0, -1, 0}, grey, {6, 2, 6});
    GameObject* sun = s.createObject("sun");
    sun->transform().setEulerAngles({80, 0, 0});  // shining almost straight down
    sun->addComponent<Light>(LightType::Directional)->intensity = 1;
  });
  camera->transform().setPosition({0, 4, -8});
  camera->transform().lookAt(Vector3(0, -1, 0));
  draw();
  const auto [tx, ty] = project({0, 0, 0});       // top face
  const auto [fx, fy] = project({0, -1.5f, -3});  // front face
  const rendertest::Pixel top = at(tx, ty), front = at(fx, fy);
  EXPECT_GT(top.r, front.r + 40);
  EXPECT_GT(front.r, 20);  // the ambient still shows the shaded side
}

TEST_F(SceneRender, PointLightsAndFogReachTheSurface) {
  GameObject* lamp = nullptr;
  scene([&](Scene& s) {
    auto wall = std::make_shared<Material>("wall", ShaderKind::Lit);
    wall->setColor(Color(0.8f, 0.8f, 0.8f));
    addBox(s, {0, 0, 2}, wall, {20, 20, 1});
    lamp = s.createObject("lamp");
    lamp->transform().setPosition({-4, 0, 0});
    Light* l = lamp->addComponent<Light>(LightType::Point);
    l->color = Color(1, 0.2f, 0.1f);
    l->intensity = 2;
    l->range = 5;
  });
  RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color(0.1f, 0.1f, 0.1f);
  draw();
  const auto [nx, ny] = project({-4, 0, 1.5f});
  const auto [fx, fy] = project({4, 0, 1.5f});
  EXPECT_GT(at(nx, ny).r, at(fx, fy).r + 60);  // the lamp's side glows red, the far side does not

  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0, 1, 0);
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 5;  // the wall, 11.5 m away, is lost in the fog
  draw();
  expectColor(at(fx, fy), 0, 255, 0);
}

TEST_F(SceneRender, SkyHasAGradientAndASunDisc) {
  scene([](Scene& s) {
    GameObject* sun = s.createObject("sun");
    sun->transform().setEulerAngles({0, 0, 0});  // shining along +Z: the disc is behind the camera
    sun->addComponent<Light>(LightType::Directional);
  });
  auto sky = makeSkyMaterial();
  sky->setColor(param::kCloudColor, Color(1, 1, 1, 0));
  RenderSettings::skybox = sky;
  camera->clearFlags = CameraClear::Skybox;
  camera->fieldOfView = 90;
  camera->transform().setEulerAngles({-30, 0, 0});  // looking a little up
  draw();
  const rendertest::Pixel high = at(kWidth / 2, 2), low = at(kWidth / 2, kHeight - 3);
  EXPECT_GT(high.b, high.r + 40);             // deep blue overhead
  EXPECT_GT(low.r + low.g, high.r + high.g);  // paler towards the horizon
  // Turning round to face the light's source shows the disc in the sun colour.
  camera->transform().setEulerAngles({0, 180, 0});
  draw();
  const rendertest::Pixel disc = at(kWidth / 2, kHeight / 2);
  EXPECT_GT(disc.r, 240);
  EXPECT_GT(disc.g, 220);

  // Clouds turn with "_Rotation": the same view shows a different cloud pattern.
  sky->setColor(param::kCloudColor, Color(1, 1, 1, 1));
  sky->setFloat(param::kCloudCover, 0.5f);
  camera->transform().setEulerAngles({-40, 0, 0});
  draw();
  const std::vector<uint8_t> before = pixels;
  sky->setFloat(param::kRotation, 40);
  draw();
  int changed = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) changed += std::abs(pixels[i] - before[i]) > 20;
  EXPECT_GT(changed, kWidth * kHeight / 20);
}

// "_SunHeight" stands the disc that high above the horizon, on the light's own bearing: a sun
// shining steeply from ahead shows its disc just above a level view only with it.
TEST_F(SceneRender, TheSunHeightStandsTheDiscAboveTheHorizonOnTheLightsBearing) {
  scene([](Scene& s) {
    GameObject* sun = s.createObject("sun");
    sun->transform().setEulerAngles({60, 180, 0});  // from ahead (+Z), 60 degrees up
    sun->addComponent<Light>(LightType::Directional);
  });
  auto sky = makeSkyMaterial();
  sky->setColor(param::kCloudColor, Color(1, 1, 1, 0));
  RenderSettings::skybox = sky;
  camera->clearFlags = CameraClear::Skybox;
  camera->fieldOfView = 90;
  camera->transform().setEulerAngles({0, 0, 0});  // level, towards +Z
  const int discY = kHeight / 2 - static_cast<int>(std::tan(8 * math::kDeg2Rad) * kHeight / 2);
  auto discShows = [&] {
    draw();
    const rendertest::Pixel p = at(kWidth / 2, discY);
    return p.r > 240 && p.g > 220;
  };
  EXPECT_FALSE(discShows());  // up where the light falls from, out of view
  sky->setFloat(param::kSunHeight, 8);
  EXPECT_TRUE(discShows());
  EXPECT_LT(at(kWidth / 4, discY).r, 240);  // a disc, not a band
}

TEST_F(SceneRender, ManyMaterialsOneShapeStayInOneDrawAndHiddenOnesAreCulled) {
  scene([](Scene& s) {
    for (int i = 0; i < 200; ++i) {
      const int column = i % 20, row = i / 20;
      const float hue = static_cast<float>(column) / 20.0f;
      addBox(s, {static_cast<float>(column) - 10, static_cast<float>(row) - 5, 20},
             flat(Color(hue, 1 - hue, 0.5f)));
    }
    addBox(s, {0, 0, -30}, flat(Color::white()));   // behind the camera
    addBox(s, {500, 0, 10}, flat(Color::white()));  // far off to the side
    addBox(s, {0, 2, 5}, flat(Color::white()))
        ->gameObject()
        .addComponent<MeshRenderer>();  // no mesh
  });
  draw();
  EXPECT_EQ(renderer.stats().drawCalls, 1);
  EXPECT_EQ(renderer.stats().culledRenderers, 2);
  EXPECT_EQ(renderer.stats().visibleRenderers, 201);
}

TEST_F(SceneRender, HiddenRenderersAndInactiveObjectsDrawNothing) {
  MeshRenderer* box = nullptr;
  scene([&](Scene& s) { box = addBox(s, {0, 0, 0}, flat(Color(1, 1, 0)), {3, 3, 1}); });
  const auto [x, y] = project({0, 0, -0.5f});
  box->setEnabled(false);
  draw();
  expectColor(at(x, y), 0, 0, 0);
  box->setEnabled(true);
  box->gameObject().setActive(false);
  draw();
  expectColor(at(x, y), 0, 0, 0);
  box->gameObject().setActive(true);
  draw();
  expectColor(at(x, y), 255, 255, 0);
}

TEST_F(SceneRender, ParticlesAndLinesShowOverTheScene) {
  ParticleSystem* glow = nullptr;
  LineRenderer* laser = nullptr;
  scene([&](Scene& s) {
    GameObject* fx = s.createObject("fireball");
    fx->transform().setPosition({-3, 0, 0});
    glow = fx->addComponent<ParticleSystem>();
    glow->playOnAwake = false;
    glow->startSpeed = 0;
    glow->startSize = 2;
    glow->startColor = Color(1, 0.5f, 0.1f, 1);
    glow->startLifetime = 10;
    laser = s.createObject("laser")->addComponent<LineRenderer>();
    laser->setPositionCount(2);
    laser->setPosition(0, {0, -2, 0});
    laser->setPosition(1, {4, -2, 0});
    laser->startWidth = laser->endWidth = 0.5f;
    laser->startColor = laser->endColor = Color(0, 1, 0, 1);
  });
  glow->emit(1);
  draw();
  const auto [px, py] = project({-3, 0, 0});
  const auto [lx, ly] = project({2, -2, 0});
  const rendertest::Pixel fire = at(px, py), beam = at(lx, ly);
  EXPECT_GT(fire.r, 200);
  EXPECT_GT(fire.r, fire.b + 100);
  EXPECT_GT(beam.g, 200);
  EXPECT_LT(beam.r, 40);
  EXPECT_LE(renderer.stats().drawCalls, 2);  // one additive billboard draw, one line draw
}

TEST_F(SceneRender, TheViewFollowsTheFramebufferSize) {
  scene([](Scene& s) { addBox(s, {3, 0, 0}, flat(Color(1, 0, 1))); });
  for (const auto& [width, height] :
       {std::pair{320, 240}, std::pair{200, 200}, std::pair{300, 120}}) {
    SCOPED_TRACE(width);
    draw(width, height);
    const auto [x, y] = project({3, 0, -0.5f});
    expectColor(at(x, y), 255, 0, 255);
  }
}

TEST_F(SceneRender, RimLightBrightensTheEdgesOfAFormInShadow) {
  // A red ball with the sun straight behind it: the side the camera sees gets only the dim
  // ambient, as the player's robot does in a building's shadow.
  MaterialPtr paint = std::make_shared<Material>("paint");
  scene([&](Scene& s) {
    GameObject* ball = s.createObject("ball");
    ball->transform().setLocalScale(Vector3(4));
    ball->addComponent<MeshRenderer>(Mesh::sphere(0.5f, 24, 16), paint);
    GameObject* sun = s.createObject("sun");
    sun->transform().setEulerAngles({0, 180, 0});  // shining towards the camera
    sun->addComponent<Light>(LightType::Directional)->intensity = 1;
  });
  RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color(0.25f, 0.25f, 0.25f);
  const auto [cx, cy] = project({0, 0, -2});
  const auto [rx, ry] = project({2, 0, 0});  // the outline, left, right, top and bottom
  const auto [tx, ty] = project({0, 2, 0});
  const int inset = 3;  // pixels inside the outline
  const std::pair<int, int> edges[] = {
      {rx - inset, ry}, {2 * cx - rx + inset, ry}, {tx, ty + inset}, {tx, 2 * cy - ty - inset}};

  struct Case {
    float rim;
    bool brighter;
  } cases[] = {{0.0f, false}, {1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rim);
    paint->setColor(Color(0.8f, 0.1f, 0.1f));
    paint->setFloat(param::kRimLight, c.rim);
    draw();
    const int face = at(cx, cy).r;
    EXPECT_NEAR(face, 51, 8);  // 0.8 × the ambient 0.25: in shadow
    for (const auto& [x, y] : edges) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const rendertest::Pixel edge = at(x, y);
      if (c.brighter) {
        EXPECT_GT(edge.r, face + 60);
        EXPECT_GT(edge.r, edge.g);  // still the paint's colour, lit
      } else {
        EXPECT_LE(edge.r, face + 4);
      }
    }
  }
}
