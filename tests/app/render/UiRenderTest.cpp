// The UI pass drawn for real: images, fills, texts (Chinese included) and the overlay.
#include <gtest/gtest.h>

#include "platform/ui/Ui.h"
#include "tests/app/render/RenderFixture.h"

using namespace platform;
using rendertest::expectColor;

namespace {

// An element under `parent` at a fixed pixel rectangle (bottom-left anchored).
GameObject* element(Scene& s, Transform& parent, const char* name, Vector2 at, Vector2 size) {
  GameObject* o = s.createObject(name, &parent);
  RectTransform& rt = RectTransform::ensure(*o);
  rt.anchorAt({0, 0}, at, size);
  return o;
}

}  // namespace

class UiRender : public rendertest::RenderFixture {
 protected:
  GameObject* canvas = nullptr;
  void withCanvas(const std::function<void(Scene&, Transform&)>& build) {
    scene([&](Scene& s) {
      canvas = s.createObject("Canvas");
      Canvas* c = canvas->addComponent<Canvas>();
      c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
      RectTransform::ensure(*canvas);
      build(s, canvas->transform());
    });
  }
};

TEST_F(UiRender, ImagesAndTextsLandInTheirRectangles) {
  Text* label = nullptr;
  withCanvas([&](Scene& s, Transform& root) {
    element(s, root, "panel", {20, 20}, {100, 60})->addComponent<Image>()->color = Color(0, 0, 1);
    GameObject* t = element(s, root, "label", {160, 150}, {150, 60});
    label = t->addComponent<Text>();
    label->setText("IRONFORM");
    label->fontSize = 28;
    label->color = Color::white();
    label->alignment = TextAnchor::MiddleCenter;
  });
  draw();
  expectColor(at(70, kHeight - 50), 0, 0, 255);  // the panel's centre (y from the top)
  expectColor(at(10, kHeight - 10), 0, 0, 0);    // outside it
  const int inside = countBright(160, kHeight - 210, 310, kHeight - 150);
  EXPECT_GT(inside, 150);                    // glyph strokes
  EXPECT_LT(inside, 150 * 60 / 2);           // but not a filled block
  EXPECT_EQ(countBright(0, 0, 150, 60), 0);  // nothing strays outside the rectangles
  label->color = Color(1, 0, 0);
  draw();
  EXPECT_EQ(countBright(160, kHeight - 210, 310, kHeight - 150, 100), 0);  // red: dim in grey
  EXPECT_LE(renderer.stats().drawCalls, 2);  // plain quads and one text texture
}

TEST_F(UiRender, AChineseStatementShowsRealGlyphs) {
  Text* statement = nullptr;
  withCanvas([&](Scene& s, Transform& root) {
    statement = element(s, root, "statement", {10, 80}, {300, 80})->addComponent<Text>();
    statement->fontSize = 32;
    statement->alignment = TextAnchor::MiddleLeft;
  });
  statement->setText("消灭所有敌人");
  draw();
  const std::vector<uint8_t> first = pixels;
  const int strokes = countBright(10, kHeight - 160, 310, kHeight - 80);
  EXPECT_GT(strokes, 400);
  // A font without the glyphs would draw the same empty boxes for any six characters.
  statement->setText("保卫城市中心");
  draw();
  int differing = 0;
  for (size_t i = 0; i < pixels.size(); i += 4) differing += (pixels[i] > 128) != (first[i] > 128);
  EXPECT_GT(differing, 200);
}

TEST_F(UiRender, LongTextWrapsInsideItsWidth) {
  withCanvas([&](Scene& s, Transform& root) {
    Text* t = element(s, root, "story", {10, 10}, {120, 200})->addComponent<Text>();
    t->setText("敌人的坦克正在接近城市，摧毁所有目标 destroy every target");
    t->fontSize = 20;
  });
  draw();
  EXPECT_EQ(countBright(131, 0, kWidth, kHeight), 0);  // nothing past the right edge
  EXPECT_GT(countBright(10, kHeight - 210, 130, kHeight - 150), 100);  // several lines down
}

TEST_F(UiRender, BestFitShrinksTextIntoItsBox) {
  withCanvas([&](Scene& s, Transform& root) {
    Text* t = element(s, root, "title", {10, 100}, {120, 30})->addComponent<Text>();
    t->setText("MISSION COMPLETE");
    t->wrap = false;
    t->bestFit = true;
    t->bestFitMinSize = 6;
    t->bestFitMaxSize = 60;
  });
  draw();
  EXPECT_GT(countBright(10, kHeight - 130, 130, kHeight - 100, 100), 60);
  EXPECT_EQ(countBright(131, 0, kWidth, kHeight, 100), 0);  // at 60 px it would run far past
  EXPECT_EQ(countBright(0, 0, kWidth, kHeight - 131, 100), 0);
}

TEST_F(UiRender, FillAmountsCutBarsAndPies) {
  Image* bar = nullptr;
  Image* pie = nullptr;
  withCanvas([&](Scene& s, Transform& root) {
    bar = element(s, root, "health", {10, 10}, {200, 20})->addComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->color = Color(0, 1, 0);
    bar->setFillAmount(0.25f);
    pie = element(s, root, "cooldown", {200, 100}, {100, 100})->addComponent<Image>();
    pie->type = Image::Type::Filled;
    pie->fillMethod = Image::FillMethod::Radial360;
    pie->fillOrigin = Image::RadialTop;
    pie->color = Color(1, 1, 1);
    pie->setFillAmount(0.25f);
  });
  draw();
  const int barY = kHeight - 20;
  expectColor(at(30, barY), 0, 255, 0);
  expectColor(at(100, barY), 0, 0, 0);  // past a quarter of the bar
  // A clockwise quarter from the top covers the top-right quadrant only.
  const int cy = kHeight - 150;
  expectColor(at(270, cy - 20), 255, 255, 255);
  expectColor(at(230, cy - 20), 0, 0, 0);
  expectColor(at(270, cy + 20), 0, 0, 0);
  pie->setFillAmount(1);
  draw();
  expectColor(at(230, cy + 20), 255, 255, 255);
  expectColor(at(202, cy + 48), 255, 255, 255);  // corners too: a full pie is the whole square
}

TEST_F(UiRender, SpritesSlicedPanelsAndButtonLooks) {
  Button* button = nullptr;
  withCanvas([&](Scene& s, Transform& root) {
    // A 4 × 4 sprite: red border one pixel wide around a white centre.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        if (x == 0 || y == 0 || x == 3 || y == 3) {
          uint8_t* p = &px[static_cast<size_t>((y * 4 + x) * 4)];
          p[1] = p[2] = 0;
        }
      }
    }
    SpritePtr frame = Sprite::make("frame", 4, 4, px, Vector4(1, 1, 1, 1));
    GameObject* panel = element(s, root, "panel", {10, 10}, {100, 100});
    Image* img = panel->addComponent<Image>();
    img->sprite = frame;
    img->type = Image::Type::Sliced;
    GameObject* b = element(s, root, "fire", {200, 10}, {60, 60});
    b->addComponent<Image>()->color = Color::white();
    button = b->addComponent<Button>();
    button->disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
  });
  draw();
  expectColor(at(60, kHeight - 60), 255, 255, 255);  // stretched centre
  expectColor(at(10, kHeight - 60), 255, 0, 0);      // the border stays one pixel
  expectColor(at(12, kHeight - 60), 255, 255, 255);
  expectColor(at(230, kHeight - 40), 255, 255, 255);
  button->interactable = false;
  draw();
  expectColor(at(230, kHeight - 40), 128, 128, 128);  // the disabled look
}

TEST_F(UiRender, TheOverlayDrawsTopLeft) {
  withCanvas([](Scene&, Transform&) {});
  renderer.setOverlayText("frame 16.7 ms\nupdate 1.2 ms");
  draw();
  EXPECT_GT(countBright(0, 0, 160, 60), 50);
  EXPECT_EQ(countBright(0, 120, kWidth, kHeight), 0);
  renderer.setOverlayText("");
  draw();
  EXPECT_EQ(countBright(0, 0, 160, 60), 0);
}

// A HUD's worth of buttons, each a framed sprite with its own label, draws in a handful of calls
// however many there are; where a later quad covers an earlier one the order still holds.
TEST_F(UiRender, ManyLabelledButtonsDrawInAFewCallsAndKeepTheirOverlaps) {
  withCanvas([&](Scene& s, Transform& root) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    SpritePtr frame = Sprite::make("frame", 4, 4, px, Vector4(1, 1, 1, 1));
    for (int i = 0; i < 8; ++i) {
      const int row = i / 4, column = i % 4;  // two rows of four
      const Vector2 at{10.0f + static_cast<float>(column) * 75,
                       10.0f + static_cast<float>(row) * 60};
      GameObject* b = element(s, root, "button", at, {70, 50});
      Image* img = b->addComponent<Image>();
      img->sprite = frame;
      img->type = Image::Type::Sliced;
      img->color = Color(0, 0, 0.6f);
      Text* label = element(s, root, "label", at, {70, 50})->addComponent<Text>();
      label->setText("B" + std::to_string(i));
      label->fontSize = 24;
      label->color = Color::white();
      label->alignment = TextAnchor::MiddleCenter;
    }
    // A label, then a framed panel over it, then another label: the panel hides the first.
    Text* under = element(s, root, "under", {20, 150}, {120, 50})->addComponent<Text>();
    under->setText("HIDDEN");
    under->fontSize = 30;
    under->color = Color::white();
    Image* cover = element(s, root, "cover", {10, 140}, {140, 70})->addComponent<Image>();
    cover->sprite = frame;  // the buttons' texture, whose run was drawn before the label
    cover->color = Color(0, 0.3f, 0);
    Text* over = element(s, root, "over", {180, 150}, {120, 50})->addComponent<Text>();
    over->setText("SHOWN");
    over->fontSize = 30;
    over->color = Color::white();
  });
  draw();
  EXPECT_LE(renderer.stats().drawCalls, 4);  // the sprite, the text page, the plain quads
  for (int i = 0; i < 8; ++i) {              // every label on its button
    const int x = 10 + (i % 4) * 75, y = kHeight - 60 - (i / 4) * 60;
    EXPECT_GT(countBright(x, y, x + 70, y + 50), 20) << "button " << i;
  }
  EXPECT_EQ(countBright(10, kHeight - 210, 150, kHeight - 140), 0);  // the cover on top
  EXPECT_GT(countBright(180, kHeight - 200, 300, kHeight - 150), 50);
}

// A label that changes every frame (a countdown) beside one that never does: the text pages
// fill many times over and make room again, and both labels keep drawing whole, in two calls.
TEST_F(UiRender, TextsThatChangeEveryFrameKeepDrawingWhileThePagesTurnOver) {
  Text* changing = nullptr;
  withCanvas([&](Scene& s, Transform& root) {
    Text* fixed = element(s, root, "fixed", {10, 10}, {140, 50})->addComponent<Text>();
    fixed->setText("LEVEL");
    fixed->fontSize = 30;
    fixed->color = Color::white();
    changing = element(s, root, "changing", {10, 100}, {300, 120})->addComponent<Text>();
    changing->fontSize = 90;
    changing->color = Color::white();
  });
  for (int i = 0; i < 1500; ++i) {
    changing->setText(std::to_string(100000 + i * 7));
    draw();
  }
  EXPECT_LE(renderer.stats().drawCalls, 2);
  EXPECT_GT(countBright(10, kHeight - 60, 150, kHeight - 10), 50);     // LEVEL
  EXPECT_GT(countBright(10, kHeight - 220, 310, kHeight - 100), 300);  // the latest number
}
