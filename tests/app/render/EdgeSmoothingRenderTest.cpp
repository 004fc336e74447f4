// The edge-smoothing pass drawn for real: without multisampling, a slanted white edge on black
// gets pixels between the two, flat areas keep their colour, and switching the pass off leaves
// hard stair steps.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/app/render/RenderFixture.h"

using namespace platform;
using rendertest::expectColor;

class EdgeSmoothingRender : public rendertest::RenderFixture {
 protected:
  // Pixels neither background nor card: what only a blended edge makes.
  int blendedPixels() const {
    int n = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) n += at(x, y).r > 40 && at(x, y).r < 215;
    }
    return n;
  }
};

TEST_F(EdgeSmoothingRender, ADiagonalEdgeGetsIntermediatePixels) {
  scene([](Scene& s) {
    // A white card turned 30 degrees in the picture: all four of its edges run slanted.
    GameObject* card = s.createObject("card");
    card->transform().setEulerAngles({0, 0, 30});
    card->transform().setLocalScale({6, 4, 0.2f});
    auto white = std::make_shared<Material>("white", ShaderKind::Unlit);
    white->setColor(Color::white());
    card->addComponent<MeshRenderer>(Mesh::box(), white);
  });
  const auto [cx, cy] = project({0, 0, -0.1f});

  renderer.setEdgeSmoothing(true);
  draw();
  if (renderer.stats().samples == 0) {
    EXPECT_TRUE(renderer.stats().edgesSmoothed);
  }
  const int smoothed = blendedPixels();
  expectColor(at(cx, cy), 255, 255, 255, 0);  // flat areas are left alone
  expectColor(at(3, 3), 0, 0, 0, 0);
  // The card's outline is about 2 × (6 + 4) m at 16 pixels a metre: most of it blends.
  EXPECT_GT(smoothed, 150);

  renderer.setEdgeSmoothing(false);
  draw();
  EXPECT_FALSE(renderer.stats().edgesSmoothed);
  if (renderer.stats().samples == 0) {
    EXPECT_LT(blendedPixels(), 10);  // hard steps: each pixel is card or background
  }
  expectColor(at(cx, cy), 255, 255, 255, 0);
}
