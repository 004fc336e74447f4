// The renderer on a city-sized scene: 2,000 primitives of six shapes in 50 materials on a
// 10 × 10 grid of 40 m blocks, a sun, point lights, sky, fog, two particle effects, a laser
// line and the full play HUD at 1280 × 720, with the sun's shadow map of 2048 or 1024 texels
// a side (shadows:2048, shadows:1024) and without it (shadows:0). Reports draw calls, the
// renderer's CPU time per frame, the shadow pass's and the edge-smoothing pass's times and
// frames per second (the loop waits for the GPU, or Mesa's software rasteriser). Set
// IRONFORM_RENDER_SHOTS=DIR to write the first frame to DIR/city.ppm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/render/HiddenGlWindow.h"
#include "app/render/Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Ui.h"

namespace {

using namespace platform;

// The window, the input queue, each draw() and the pixel readback all take this size, so it has to
// stay one shared value.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The materials come first because each part picks one of them, and each mesh is made once and
// shared by the parts of that shape. Of the solid parts, only the building heights and the
// material choices are random.
void buildCity(Scene& s) {
  const MeshPtr box = Mesh::box(), cylinder = Mesh::cylinder(), cone = Mesh::cone(),
                wedge = Mesh::wedge(), sphere = Mesh::sphere();
  std::vector<MaterialPtr> materials;
  for (int i = 0; i < 50; ++i) {
    // Numbers 3, 20 and 37 are unlit and the other 47 lit, so the scene mixes both shader kinds.
    auto m = std::make_shared<Material>("m" + std::to_string(i),
                                        i % 17 == 3 ? ShaderKind::Unlit : ShaderKind::Lit);
    // t runs from 0 to 0.98 and separates materials that share a palette entry: for entry 0 the
    // red factor is 0.85 at i = 0 and 1.138 at i = 48.
    const float t = static_cast<float>(i) / 50.0f;
    // Warm concrete greys, glass blues, park greens and a few civilian car colours.
    const Color palette[] = {{0.62f, 0.58f, 0.52f}, {0.45f, 0.52f, 0.60f}, {0.30f, 0.50f, 0.28f},
                             {0.85f, 0.85f, 0.82f}, {0.20f, 0.35f, 0.70f}, {0.55f, 0.55f, 0.57f}};
    const Color base = palette[i % 6];
    m->setColor(Color(base.r * (0.85f + 0.3f * t), base.g * (0.85f + 0.3f * t),
                      base.b * (0.9f + 0.2f * t)));
    materials.push_back(m);
  }
  auto asphalt = std::make_shared<Material>("asphalt");
  asphalt->setColor(Color(0.16f, 0.16f, 0.17f));
  GameObject* ground = s.createObject("ground");
  ground->transform().setPosition({200, 0, 200});
  ground->addComponent<MeshRenderer>(Mesh::plane(1200, 1200, 4), asphalt);

  // Seeding before the first draw gives every run and each shadow setting the same city. Each part
  // takes one random number and each building one more for its height, so a part added early in
  // the loops shifts all the choices after it.
  Random::seed(7);
  // `at` is the middle of the part, not its foot, so callers raise it by half the height to stand
  // it on the ground. The material index relies on the integer range leaving out its upper end, as
  // there are 50 materials.
  auto add = [&](const MeshPtr& mesh, Vector3 at, Vector3 size, float yaw) {
    GameObject* o = s.createObject("part");
    o->transform().setPosition(at);
    o->transform().setEulerAngles({0, yaw, 0});
    o->transform().setLocalScale(size);
    o->addComponent<MeshRenderer>(mesh, materials[static_cast<size_t>(Random::range(0, 50))]);
  };
  int primitives = 1;
  for (int bx = 0; bx < 10; ++bx) {
    for (int bz = 0; bz < 10; ++bz) {
      const Vector3 corner{bx * 52.0f, 0, bz * 52.0f};  // 40 m blocks, 12 m roads
      for (int i = 0; i < 4; ++i) {                     // buildings with roofs
        const float h = Random::range(10.0f, 60.0f);
        // i % 2 and i / 2 lay the four buildings out two by two, with centres at 10 and 30 m. At
        // 16 m wide they cover 2 to 18 and 22 to 38, which leaves a 4 m alley.
        const Vector3 at = corner + Vector3(10 + (i % 2) * 20, h * 0.5f, 10 + (i / 2) * 20);
        add(box, at, {16, h, 16}, 0);
        // The roof's centre is the building's top plus half the wedge's 3 m: for h = 20 the box is
        // centred at 10, ends at 20, and the wedge sits at 21.5. Each of the four roofs is turned
        // another 90 degrees.
        add(wedge, at + Vector3(0, h * 0.5f + 1.5f, 0), {16, 3, 16}, 90.0f * static_cast<float>(i));
      }
      for (int i = 0; i < 4; ++i) {  // street lamps
        add(cylinder, corner + Vector3(i * 13.0f, 3, -2), {0.3f, 6, 0.3f}, 0);
      }
      for (int i = 0; i < 3; ++i) {  // trees: trunk and crown
        const Vector3 at = corner + Vector3(-2, 0, 8 + i * 12.0f);
        add(cylinder, at + Vector3(0, 1.5f, 0), {0.5f, 3, 0.5f}, 0);
        // The crown reaches from 2.5 to 6.5 m and the trunk from 0 to 3, so they overlap by half a
        // metre and no gap shows.
        add(cone, at + Vector3(0, 4.5f, 0), {3, 4, 3}, 0);
      }
      // A yaw of 90 lays the 4.5 m length along x, the direction of this road, whose middle is at
      // z = -6.
      add(box, corner + Vector3(20, 0.75f, -6), {1.9f, 1.5f, 4.5f}, 90);   // a car
      add(sphere, corner + Vector3(30, 0.6f, -6), {1.2f, 1.2f, 1.2f}, 0);  // a droid
      primitives += 20;
    }
  }
  (void)primitives;  // 2,001 with the ground

  GameObject* sun = s.createObject("sun");
  sun->transform().setEulerAngles({45, 30, 0});
  Light* light = sun->addComponent<Light>(LightType::Directional);
  light->color = Color(1, 0.94f, 0.82f);
  light->intensity = 0.9f;
  // The lights stand 26 m apart at x = 0 to 130, each on a lamp post of the first row; the other
  // posts are geometry without a light.
  for (int i = 0; i < 6; ++i) {
    GameObject* lamp = s.createObject("lamp");
    lamp->transform().setPosition({i * 26.0f, 5, -2});
    Light* l = lamp->addComponent<Light>(LightType::Point);
    l->color = Color(1, 0.8f, 0.5f);
    l->range = 12;
  }
  RenderSettings::skybox = makeSkyMaterial();
  // The fog is complete at 650 m, before the camera's far plane at 700, so distant blocks fade out
  // rather than being cut off.
  RenderSettings::fogStartDistance = 150;
  RenderSettings::fogEndDistance = 650;

  GameObject* camera = s.createObject("Main Camera");
  camera->setTag("MainCamera");
  camera->transform().setPosition({-12, 14, -30});
  // The direction is worked out from where the camera stands, so the position has to be set first.
  camera->transform().lookAt(Vector3(120, 4, 160));
  camera->addComponent<Camera>()->farClipPlane = 700;

  for (int i = 0; i < 2; ++i) {  // an explosion's fire and smoke
    GameObject* fx = s.createObject(i ? "smoke" : "fire");
    fx->transform().setPosition({12, 1, -6});  // on the road ahead
    fx->transform().setEulerAngles({-90, 0, 0});
    ParticleSystem* ps = fx->addComponent<ParticleSystem>();
    // The cap is above what the rates can reach: at most 120 × 1 = 120 live fire particles and 60
    // × 3 = 180 of smoke.
    ps->maxParticles = 300;
    ps->rateOverTime = i ? 60 : 120;
    ps->startLifetime = i ? RandomRange(2, 3) : RandomRange(0.5f, 1);
    ps->startSpeed = i ? 3 : 6;
    ps->startSize = i ? RandomRange(2, 4) : RandomRange(1, 2);
    ps->startColor = i ? Color(0.3f, 0.3f, 0.3f, 0.6f) : Color(1, 0.55f, 0.15f, 1);
    ps->colorOverLifetime = Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    // Only the smoke gets a material of its own; the fire keeps the component's default.
    if (i) ps->material = std::make_shared<Material>("smoke", ShaderKind::Particle);
  }
  LineRenderer* laser = s.createObject("laser")->addComponent<LineRenderer>();
  // The beam ends half a metre above the point where the fire and smoke start.
  laser->setPositions({{-4, 3, -16}, {12, 1.5f, -6}});
  laser->startColor = Color(1, 0.1f, 0.1f);
  laser->endColor = Color(1, 0.5f, 0.2f, 0.5f);
  laser->startWidth = laser->endWidth = 0.35f;
}

// The anchor is a fraction of the parent, (0, 0) bottom left and (1, 1) top right, and `at` is the
// offset from it. Elements anchored to the right or top therefore need a negative x or y to stay
// on the screen.
GameObject* element(Scene& s, Transform& parent, const char* name, Vector2 anchor, Vector2 at,
                    Vector2 size) {
  GameObject* o = s.createObject(name, &parent);
  RectTransform::ensure(*o).anchorAt(anchor, at, size);
  return o;
}

void buildHud(Scene& s) {
  GameObject* canvas = s.createObject("HUD");
  canvas->addComponent<Canvas>();
  RectTransform::ensure(*canvas);
  Transform& root = canvas->transform();
  const SpritePtr disc = [] {
    // Every byte starts at 255, so the disc is white and takes its tint from each image's colour;
    // the loop writes only the alpha byte.
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // 31.5 is the middle of pixels 0 to 63. The pixel at (0, 31) has a squared distance of
        // 992.5, under 1024, and gets alpha 200; the corner at 1984.5 gets 0.
        const float dx = x - 31.5f, dy = y - 31.5f;
        px[static_cast<size_t>((y * 64 + x) * 4 + 3)] = dx * dx + dy * dy < 32 * 32 ? 200 : 0;
      }
    }
    return Sprite::make("disc", 64, 64, std::move(px));
  }();
  const SpritePtr panel =
      Sprite::solid("panel", 16, 16, Color(0.1f, 0.12f, 0.15f, 0.8f), Vector4(4));
  Image* pad = element(s, root, "joystick", {0, 0}, {60, 60}, {220, 220})->addComponent<Image>();
  pad->sprite = disc;
  pad->color = Color(1, 1, 1, 0.35f);
  const char* buttons[] = {"fire", "rocket", "weapon", "robot", "car", "helicopter", "fly"};
  for (int i = 0; i < 7; ++i) {
    // The buttons follow an arc of radius 170 around a point near the bottom right corner, 0.25
    // radians apart: the first is at (-230, 50), the last, at 1.5 radians, near (-72, 220).
    const float a = 0.25f * static_cast<float>(i);
    GameObject* b = element(s, root, buttons[i], {1, 0},
                            {-60 - 170 * std::cos(a), 50 + 170 * std::sin(a)}, {96, 96});
    Image* img = b->addComponent<Image>();
    img->sprite = disc;
    img->color = Color(0.9f, 0.3f, 0.2f, 0.85f);
    b->addComponent<Button>();
    Text* label =
        element(s, b->transform(), "label", {0.5f, 0.5f}, {0, 0}, {96, 40})->addComponent<Text>();
    label->setText(buttons[i]);
    label->fontSize = 18;
    label->alignment = TextAnchor::MiddleCenter;
  }
  Text* kills = element(s, root, "kills", {0.5f, 1}, {0, -20}, {300, 50})->addComponent<Text>();
  kills->setText("击毁 3 / 10");
  kills->fontSize = 34;
  kills->alignment = TextAnchor::MiddleCenter;
  Text* countdown =
      element(s, root, "countdown", {1, 1}, {-20, -20}, {200, 50})->addComponent<Text>();
  countdown->setText("06:40");
  countdown->fontSize = 34;
  countdown->alignment = TextAnchor::MiddleRight;
  element(s, root, "pause", {0, 1}, {20, -20}, {80, 80})->addComponent<Image>()->sprite = panel;
  GameObject* statement = element(s, root, "statement", {0.5f, 0.5f}, {0, 120}, {700, 140});
  Image* back = statement->addComponent<Image>();
  back->sprite = panel;
  back->type = Image::Type::Sliced;
  Text* words = element(s, statement->transform(), "text", {0.5f, 0.5f}, {0, 0}, {660, 120})
                    ->addComponent<Text>();
  // Chinese and Latin letters in one string make the text drawing handle both scripts.
  words->setText(
      "任务：摧毁城市中所有的敌方坦克，保护平民车辆。Destroy every enemy tank in the city.");
  words->fontSize = 28;
  Image* health = element(s, root, "health", {0, 1}, {120, -40}, {300, 24})->addComponent<Image>();
  health->type = Image::Type::Filled;
  health->color = Color(0.2f, 0.9f, 0.3f);
  health->setFillAmount(0.7f);
  Image* reload = element(s, root, "reload", {1, 0}, {-60, 280}, {80, 80})->addComponent<Image>();
  reload->type = Image::Type::Filled;
  reload->fillMethod = Image::FillMethod::Radial360;
  // 0.4 of a full turn is a sector of 144 degrees.
  reload->setFillAmount(0.4f);
}

// The argument is both the switch and the map size. SkipWithError doesn't leave the function, so
// each failed step of the setup returns by itself.
void BM_RenderCity(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under Xvfb");
    return;
  }
  // The window is declared before the renderer because locals are destroyed in reverse order: the
  // renderer goes while its GL context still exists.
  app::HiddenGlWindow window;
  std::string error;
  if (!window.create(kWidth, kHeight, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  app::Renderer renderer;
  if (!renderer.initialize()) {
    state.SkipWithError("the renderer does not start on this context");
    return;
  }
  Runtime runtime;
  Engine& engine = runtime.engine();
  runtime.input().screenSize(kWidth, kHeight);
  engine.replaceActiveScene("city", 0, [](Scene& s) {
    buildCity(s);
    buildHud(s);
  });
  // Starting from the renderer's own settings keeps the fields not set here. They are applied
  // before the warm-up, so that it runs the very configuration to be timed.
  app::Renderer::ShadowSettings shadows = renderer.shadowSettings();
  shadows.enabled = state.range(0) > 0;
  if (shadows.enabled) shadows.mapSize = static_cast<int>(state.range(0));
  renderer.setShadowSettings(shadows);
  renderer.setWaitForPasses(true);  // so aa_ms is the edge pass's whole cost
  // The text is fixed, so the overlay costs the same each frame; its numbers are not measurements.
  renderer.setOverlayText("frame 16.7 ms\nupdate 1.1 ms\nphysics 2.0 ms\ndraw 1.5 ms");
  for (int i = 0; i < 30; ++i) {  // warm up: caches filled, particles flowing
    engine.frame(1.0f / 60);
    renderer.draw(engine, kWidth, kHeight);
    // Without this, queued warm-up work could spill into the first timed frame.
    glFinish();
  }
  // This reads the last warm-up frame, outside the timed loop. Both shadow sizes use the same file
  // name, so the later run's picture stays.
  if (const char* dir = std::getenv("IRONFORM_RENDER_SHOTS")) {
    std::vector<uint8_t> rgba;
    renderer.readPixels(kWidth, kHeight, rgba);
    const std::string name = shadows.enabled ? "/city.ppm" : "/city-no-shadows.ppm";
    if (FILE* f = std::fopen((std::string(dir) + name).c_str(), "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
      // A P6 image has three bytes a pixel, so the alpha of each four-byte pixel is skipped.
      for (size_t i = 0; i < rgba.size(); i += 4) std::fwrite(&rgba[i], 1, 3, f);
      std::fclose(f);
    }
  }

  double cpuMs = 0, driverMs = 0, frameMs = 0, shadowMs = 0, aaMs = 0;
  int draws = 0;
  for (auto _ : state) {
    engine.frame(1.0f / 60);
    renderer.draw(engine, kWidth, kHeight);
    glFinish();  // the frame is only done when the rasteriser is
    const app::Renderer::Stats stats = renderer.stats();
    cpuMs += stats.cpuMs;
    driverMs += stats.driverMs;
    frameMs += stats.frameMs;
    shadowMs += stats.shadowMs;
    aaMs += stats.aaMs;
    // The times are summed and divided by the iterations below, but this is the last frame's
    // count.
    draws = stats.drawCalls;
  }
  state.counters["draw_calls"] = draws;
  const auto n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpuMs / n;        // the renderer's own work
  state.counters["driver_ms"] = driverMs / n;  // inside GL calls (software vertex shading here)
  state.counters["draw_ms"] = frameMs / n;     // the whole draw() call
  state.counters["shadow_ms"] = shadowMs / n;  // the shadow map pass, CPU and driver (in draw_ms)
  state.counters["aa_ms"] = aaMs / n;  // the edge-smoothing pass (0 where multisampling is on)
  state.counters["casters"] = renderer.stats().shadowCasters;
  state.counters["visible"] = renderer.stats().visibleRenderers;
  state.counters["culled"] = renderer.stats().culledRenderers;
  // The rate divides by elapsed time, which UseRealTime makes wall time, so waiting in glFinish
  // counts: 120 frames in 3 seconds give 40.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderCity)
    ->ArgName("shadows")
    ->Arg(2048)
    ->Arg(1024)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
