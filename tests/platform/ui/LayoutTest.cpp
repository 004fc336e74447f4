// Element rectangles on different screens, fill amounts and the drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform {
namespace {

using test::UiFixture;

// Builds small canvases in code and compares resolved rectangles, canvas scales, fill shapes,
// sprite bytes and the draw list with values worked out by hand. Tests that need a hierarchy fill
// a scene through UiFixture::build and keep raw pointers to its elements; the scale, fill and
// sprite tests use free-standing objects with no scene. Rectangles are x, y, width and height,
// with y growing upwards from the bottom. expectRectNear allows 0.01 per component for float
// rounding, and its checks are non-fatal, so a wrong x still lets the other three report.
void expectRectNear(const ScreenRect& got, const ScreenRect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

// A fire button anchored to the bottom-right corner keeps its margin and its share of the
// screen on a desktop window, a wide phone and a narrow portrait one.
TEST(Layout, BottomRightButtonStaysInTheCornerOnAnyScreen) {
  // The expected scale is the geometric mean of the two ratios to the reference. For 2400 x 1080
  // that is sqrt(1.875 * 1.5), about 1.677; for 720 x 1280 the ratios 0.5625 and 1.778 cancel out
  // to 1.
  struct Case {
    int width, height;
    float scale;  // reference 1280 × 720, matching width and height equally (log blend)
  } cases[] = {
      {1280, 720, 1.0f},
      {2400, 1080, std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f)},
      {640, 360, 0.5f},
      {720, 1280, std::sqrt(720.0f / 1280.0f * 1280.0f / 720.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    UiFixture ui;
    RectTransform* fire = nullptr;
    RectTransform* label = nullptr;
    ui.build([&](Scene& s) {
      GameObject* canvas = ui.canvas(s, "Canvas");
      GameObject* o = s.createObject("Fire", &canvas->transform());
      fire = &RectTransform::ensure(*o);
      // Anchored to the right and bottom edges, so the negative x offset is the margin to the left
      // of the right edge, in canvas units.
      fire->anchorAt({1, 0}, {-20, 20}, {120, 80});
      label = &RectTransform::ensure(*s.createObject("Label", &o->transform()));
      // Insets the label by 10 units on all four sides of its parent, so 120 x 80 leaves 100 x 60.
      label->stretch(10);
    });
    // Sets the size and runs a frame, so the rectangles below are read after the resize has
    // reached the canvas.
    ui.screen(c.width, c.height);
    const float s = c.scale;
    EXPECT_NEAR(fire->pixelScale(), s, 1e-4f);
    // The left edge is the screen width less the margin and the button's own width, both scaled.
    // At 640 x 360 this gives x = 640 - 10 - 60 = 570, y = 10 and a size of 60 x 40.
    expectRectNear(fire->screenRect(), {c.width - 20 * s - 120 * s, 20 * s, 120 * s, 80 * s});
    expectRectNear(label->screenRect(), {c.width - 130 * s, 30 * s, 100 * s, 60 * s});
  }
}

// At 2560 x 1080 the width ratio is 2560 / 1280 = 2 and the height ratio 1080 / 720 = 1.5. A match
// of 0 takes the first and 1 takes the second, while the constant mode ignores the screen and
// returns scaleFactor.
TEST(Layout, MatchAndConstantPixelSize) {
  Canvas canvas;
  canvas.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas.scale({2560, 1080}), 2.0f);
  canvas.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas.scale({2560, 1080}), 1.5f);
  canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 3;
  EXPECT_FLOAT_EQ(canvas.scale({2560, 1080}), 3.0f);
}

// A pulsing highlight scales the button and its label about the button's pivot, and the press
// area follows.
TEST(Layout, LocalScaleGrowsTheElementAboutItsPivot) {
  UiFixture ui;
  GameObject* button = nullptr;
  RectTransform* label = nullptr;
  ui.build([&](Scene& s) {
    GameObject* canvas = ui.canvas(s, "Canvas");
    button = &ui.button(s, "Level1", canvas, {100, 100, 100, 100})->gameObject();
    // Moving the pivot to the centre would by itself shift the rectangle to 50..150, so the next
    // line puts the pivot at 150, 150 to keep the button at 100..200.
    RectTransform::ensure(*button).pivot = {0.5f, 0.5f};
    RectTransform::ensure(*button).anchoredPosition = {150, 150};
    label = &RectTransform::ensure(*s.createObject("Label", &button->transform()));
    label->stretch(0);
  });
  button->transform().setLocalScale({1.2f, 1.2f, 1});
  // The centre stays at 150 and the half size grows from 50 to 60, which gives 90..210 on both
  // axes. No frame is run after the scale changes, so the queries must pick it up at once.
  expectRectNear(RectTransform::ensure(*button).screenRect(), {90, 90, 120, 120});
  expectRectNear(label->screenRect(), {90, 90, 120, 120});
  EXPECT_FLOAT_EQ(label->pixelScale(), 1.2f);
  // The point 92, 92 lies outside the unscaled button, which starts at 100, so a hit proves that
  // the press area uses the scaled rectangle.
  EXPECT_EQ(UiSystem::buttonAt({92, 92}), button->getComponent<Button>());
}

// Infinities clamp to the nearer end, and NaN, which fails ordinary comparisons, must read back as
// 0. The comparison is exact, so a value inside the range has to come back unchanged.
TEST(Fill, AmountIsClampedWhenSet) {
  struct Case {
    float set, read;
  } cases[] = {{0.25f, 0.25f},
               {-0.5f, 0},
               {1.5f, 1},
               {std::numeric_limits<float>::infinity(), 1},
               {-std::numeric_limits<float>::infinity(), 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image image;
  for (const Case& c : cases) {
    image.setFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
  }
  // A loading bar grown by small steps ends exactly full, which the level grid waits for.
  image.setFillAmount(0);
  // A step is 0.00334, so full is reached after about 300 of the 400 frames. The remaining steps
  // push past the end and must leave exactly 1, not a value just under or over it.
  for (int frame = 0; frame < 400; ++frame)
    image.setFillAmount(image.fillAmount() + 0.2f * 0.0167f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

// All cases fill a quarter of the same 200 x 40 rectangle. A bar cuts both the rectangle and the
// texture range, so from the right it keeps x 250..300 and u 0.75..1. A pie keeps the whole
// rectangle and describes its wedge by angles, counted anticlockwise from the right: the top is
// 90, the left 180, and a clockwise sweep is negative.
TEST(Fill, ShapeOfFilledImages) {
  const ScreenRect r{100, 50, 200, 40};
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    ScreenRect rect;
    Vector4 uv;
    float start, sweep;
  } cases[] = {
      {"bar from the left",
       Image::FillMethod::Horizontal,
       Image::Left,
       true,
       {100, 50, 50, 40},
       {0, 0, 0.25f, 1},
       0,
       0},
      {"bar from the right",
       Image::FillMethod::Horizontal,
       Image::Right,
       true,
       {250, 50, 50, 40},
       {0.75f, 0, 1, 1},
       0,
       0},
      {"bar from the bottom",
       Image::FillMethod::Vertical,
       Image::Bottom,
       true,
       {100, 50, 200, 10},
       {0, 0, 1, 0.25f},
       0,
       0},
      {"bar from the top",
       Image::FillMethod::Vertical,
       Image::Top,
       true,
       {100, 80, 200, 10},
       {0, 0.75f, 1, 1},
       0,
       0},
      {"pie from the top, clockwise",
       Image::FillMethod::Radial360,
       Image::RadialTop,
       true,
       r,
       {0, 0, 1, 1},
       90,
       -90},
      {"pie from the left, anticlockwise",
       Image::FillMethod::Radial360,
       Image::RadialLeft,
       false,
       r,
       {0, 0, 1, 1},
       180,
       90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.setFillAmount(0.25f);
    Image::Shape shape = image.shapeIn(r);
    expectRectNear(shape.rect, c.rect);
    // The texture range is held as lowest u, lowest v, highest u, highest v, unlike the rectangle,
    // which holds a size.
    EXPECT_EQ(shape.uv, c.uv);
    EXPECT_EQ(shape.radial, c.method == Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(shape.radialStartDegrees, c.start);
    EXPECT_FLOAT_EQ(shape.radialSweepDegrees, c.sweep);
  }
  // Aspect kept: a square icon in a wide rectangle is centred at full height.
  Image icon;
  icon.sprite = Sprite::solid("icon", 8, 8, Color::white());
  icon.preserveAspect = true;
  // The height of 40 limits the square, so it is 40 wide and starts at 100 + (200 - 40) / 2 = 180.
  expectRectNear(icon.shapeIn(r).rect, {180, 50, 40, 40});
}

// Pixels take four bytes, so 4 x 2 needs 32. A buffer of the wrong length is brought to that size
// with a warning instead of being refused.
TEST(Sprite, WrongPixelCountIsFixedAndLogged) {
  LogCapture log;
  SpritePtr s = Sprite::make("bad", 4, 2, std::vector<uint8_t>(5, 255));
  EXPECT_EQ(s->pixels->size(), 32u);
  EXPECT_TRUE(log.contains("warning: sprite bad: 5 bytes of pixels for 4x2, expected 32"));
  SpritePtr red = Sprite::solid("red", 2, 1, Color::red());
  EXPECT_EQ(*red->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
}

// Drawing order: canvases by sort order, then parents before children and siblings in order;
// the hit test takes the last drawn element under the pointer, so the two always agree.
TEST(DrawingOrder, CanvasesThenHierarchyAndTheTopOfTheListTakesThePointer) {
  UiFixture ui;
  ui.build([&](Scene& s) {
    GameObject* hud = ui.canvas(s, "Hud");
    // Hud is created first but has the higher sort order, so its Score must come last in the list
    // and win the hit test over the menu.
    hud->getComponent<Canvas>()->sortOrder = 1;
    GameObject* menu = ui.canvas(s, "Menu");
    GameObject* panel = ui.element(s, "Panel", menu, {0, 0, 400, 400});
    panel->addComponent<Image>();
    GameObject* a = &ui.button(s, "A", panel, {0, 0, 100, 100})->gameObject();
    ui.text(s, "ALabel", a, {0, 0, 100, 100})->raycastTarget = false;
    ui.button(s, "B", panel, {50, 0, 100, 100});
    // Passing through a parent without a rectangle must not shift the badge, which is why its
    // expected rectangle is still 90, 0, 20, 20.
    GameObject* group =
        s.createObject("Group", &panel->transform());  // no rectangle: fills the panel
    ui.image(s, "Badge", group, {90, 0, 20, 20});
    // Switched off, so it must be missing from the draw list and must not catch the pointer,
    // although it would cover the whole panel.
    ui.image(s, "Hidden", panel, {0, 0, 400, 400})->gameObject().setActive(false);
    ui.text(s, "Score", hud, {0, 0, 30, 30})->raycastTarget = true;
    ui.text(s, "Caption", panel, {0, 0, 400, 400});  // texts let presses through by default
  });
  std::vector<UiDrawItem> items;
  UiSystem::collectDrawList(items);
  std::vector<std::string> order;
  for (const UiDrawItem& item : items) order.push_back(item.graphic->gameObject().name());
  EXPECT_EQ(order,
            (std::vector<std::string>{"Panel", "A", "ALabel", "B", "Badge", "Caption", "Score"}));
  expectRectNear(items[4].rect, {90, 0, 20, 20});
  EXPECT_NE(items[6].text, nullptr);

  // The points sit where elements overlap. At 40, 40 the pointer passes through Caption and ALabel
  // to reach A; at 60, 40 both A and B match and the later B wins; at 95, 5 Badge lies over both
  // buttons.
  struct Probe {
    Vector2 at;
    const char* top;
  } probes[] = {{{10, 10}, "Score"}, {{40, 40}, "A"},       {{60, 40}, "B"},
                {{95, 5}, "Badge"},  {{300, 300}, "Panel"}, {{600, 600}, "nothing"}};
  for (const Probe& p : probes) {
    RectTransform* hit = UiSystem::raycast(p.at);
    EXPECT_EQ(hit ? hit->gameObject().name() : "nothing", p.top) << p.at.x << "," << p.at.y;
  }
}

}  // namespace
}  // namespace platform
