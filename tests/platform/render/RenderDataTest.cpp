// Curves and gradients, cameras and lines.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

// Checks the data and components that drawing reads: gradients and curves at chosen times, a
// camera's projection, and a line and a light on an object. Gradients and curves are plain values
// and need no engine. The other tests build a scene in a Runtime, then read world-space results
// and the lists of active components.
TEST(Gradient, BlendsKeysAndHoldsTheEnds) {
  // Colour and alpha have separate keys. At 0.25 the colour is halfway from red to green, while
  // alpha has gone a quarter of its way from 1 to 0 and reads 0.75. Times -1 and 2 take the end
  // keys.
  const Gradient g({{0, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}, {1, Color(0, 0, 1)}},
                   {{0, 1}, {1, 0}});
  struct Case {
    float t;
    Color want;
  } cases[] = {{-1, {1, 0, 0, 1}},
               {0.25f, {0.5f, 0.5f, 0, 0.75f}},
               {0.75f, {0, 0.5f, 0.5f, 0.25f}},
               {2, {0, 0, 1, 0}}};
  for (const auto& c : cases) {
    const Color got = g.evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
    EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
    EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.t;
    EXPECT_NEAR(got.a, c.want.a, 1e-5f) << c.t;
  }
  EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
}

TEST(Curve, HermiteSegmentsThroughTheKeys) {
  EXPECT_FLOAT_EQ(Curve().evaluate(0.7f), 1);
  EXPECT_FLOAT_EQ(Curve::constant(3).evaluate(9), 3);
  // Runs from value 0 at time 0 to value 4 at time 2, a slope of 2, hence 1 at 0.5 and 3 at 1.5.
  const Curve line = Curve::linear(0, 0, 2, 4);
  EXPECT_NEAR(line.evaluate(0.5f), 1, 1e-5f);
  EXPECT_NEAR(line.evaluate(1.5f), 3, 1e-5f);
  const Curve ease({{0, 0}, {1, 1}});  // flat tangents: an ease in and out
  // With flat tangents the segment is 3t² - 2t³: 0.5 at the middle but only 0.028 at 0.1.
  EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_LT(ease.evaluate(0.1f), 0.1f);
  EXPECT_FLOAT_EQ(ease.evaluate(5), 1);
}

TEST(Camera, MainIsTheTaggedCameraAndItsProjectionLooksAhead) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  Camera* cam = nullptr;
  engine.replaceActiveScene("t", 0, [&](Scene& s) {
    // Created first and left untagged, so main() has to choose by tag and not by order.
    s.createObject("Other")->addComponent<Camera>();
    auto* o = s.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({0, 5, -10});
    cam = o->addComponent<Camera>();
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 500;
  });
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(Camera::active().size(), 2u);

  const Matrix4 clip = cam->projectionMatrix(16.0f / 9.0f) * cam->worldToCameraMatrix();
  // Dividing by w gives normalised coordinates, with depth from -1 to 1. The camera stands at z =
  // -10, which puts the near plane at -9.5 and the far one at 490.
  auto ndc = [&](Vector3 p) {
    Vector4 c = clip * Vector4(p, 1);
    return Vector3(c) / c.w;
  };
  EXPECT_NEAR(ndc({0, 5, -9.5f}).z, -1, 1e-4f);  // the near plane
  EXPECT_NEAR(ndc({0, 5, 490}).z, 1, 1e-3f);     // the far plane
  EXPECT_GT(ndc({3, 5, 10}).x, 0);               // right stays right
  EXPECT_GT(ndc({0, 8, 10}).y, 0);               // up stays up
  // A point straight ahead lands in the middle of the 1280 by 720 screen. Its z is the distance
  // from the camera, 20 - (-10) = 30, not a depth from -1 to 1.
  const Vector3 screen = cam->worldToScreenPoint({0, 5, 20}, 1280, 720);
  EXPECT_NEAR(screen.x, 640, 1e-2f);
  EXPECT_NEAR(screen.y, 360, 1e-2f);
  EXPECT_NEAR(screen.z, 30, 1e-4f);

  cam->gameObject().setActive(false);
  // The other camera is still active, yet main() does not fall back to it, so callers must expect
  // null.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  LineRenderer* laser = nullptr;
  Light* lamp = nullptr;
  engine.replaceActiveScene("t", 0, [&](Scene& s) {
    auto* o = s.createObject("laser");
    o->transform().setPosition({1, 2, 3});
    laser = o->addComponent<LineRenderer>();
    lamp = o->addComponent<Light>(LightType::Point);
  });
  laser->useWorldSpace = false;
  laser->setPositionCount(2);
  laser->setPosition(1, {0, 0, 100});
  laser->setPosition(5, {9, 9, 9});  // ignored
  EXPECT_EQ(laser->worldPosition(1), Vector3(1, 2, 103));
  // Point 0 was never set and stays at the object's origin, so the points span 100 on Z; the
  // bounds reach 0.1 beyond that.
  EXPECT_NEAR(laser->bounds().size().z, 100.1f, 1e-3f);
  EXPECT_EQ(LineRenderer::active().size(), 1u);
  EXPECT_EQ(Light::active().size(), 1u);
  lamp->setEnabled(false);
  EXPECT_TRUE(Light::active().empty());
}
