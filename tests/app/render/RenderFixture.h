#pragma once
// A hidden GL ES 3 window, a renderer and an engine with a camera looking down +Z from z = -10;
// tests add objects, draw a frame and read pixels back (rows top-down).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/render/HiddenGlWindow.h"
#include "app/render/Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Runtime.h"

namespace rendertest {

struct Pixel {
  int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    // A missing display fails rather than skips: scripts/test.sh starts Xvfb for these tests.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no display (scripts/test.sh starts Xvfb)";
    std::string error;
    ASSERT_TRUE(window.create(kWidth, kHeight, error)) << error;
    ASSERT_TRUE(renderer.initialize());
    // Pictures here are judged pixel by pixel, edges included: the edge pass only where a test
    // asks for it.
    renderer.setEdgeSmoothing(false);
    platform::RenderSettings::reset();
    platform::RenderSettings::fog = false;
    runtime.input().screenSize(kWidth, kHeight);
  }
  void TearDown() override { platform::RenderSettings::reset(); }

  // Builds the scene around a main camera; `build` adds the rest.
  template <class Build>
  void scene(Build&& build) {
    engine.replaceActiveScene("render", 0, [&](platform::Scene& s) {
      platform::GameObject* cam = s.createObject("Main Camera");
      cam->setTag("MainCamera");
      cam->transform().setPosition({0, 0, -10});
      camera = cam->addComponent<platform::Camera>();
      camera->clearFlags = platform::CameraClear::SolidColor;
      camera->backgroundColor = platform::Color::black();
      build(s);
    });
    engine.frame(0.02f);  // takes the screen size and starts everything
  }

  void draw(int width = kWidth, int height = kHeight) {
    renderer.draw(engine, width, height);
    renderer.readPixels(width, height, pixels);
    w = width;
    h = height;
    if (const char* dir = std::getenv("IRONFORM_RENDER_SHOTS")) savePpm(dir);
  }

  // (x, y) with y from the top.
  Pixel at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Where a world point lands, in (x, y-from-top) pixels.
  std::pair<int, int> project(const platform::Vector3& p) const {
    const platform::Vector3 s =
        camera->worldToScreenPoint(p, static_cast<float>(w), static_cast<float>(h));
    return {static_cast<int>(s.x), h - 1 - static_cast<int>(s.y)};
  }
  int countBright(int x0, int y0, int x1, int y1, int threshold = 128) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Pixel p = at(x, y);
        n += (p.r + p.g + p.b) / 3 > threshold;
      }
    }
    return n;
  }

  void savePpm(const char* dir) const {
    const std::string path = std::string(dir) + "/" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".ppm";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", w, h);
      for (size_t i = 0; i < pixels.size(); i += 4) std::fwrite(&pixels[i], 1, 3, f);
      std::fclose(f);
    }
  }

  app::HiddenGlWindow window;
  app::Renderer renderer;
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  platform::Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
  int w = kWidth, h = kHeight;
};

inline void expectColor(const Pixel& p, int r, int g, int b, int tolerance = 6) {
  EXPECT_NEAR(p.r, r, tolerance);
  EXPECT_NEAR(p.g, g, tolerance);
  EXPECT_NEAR(p.b, b, tolerance);
}

}  // namespace rendertest
