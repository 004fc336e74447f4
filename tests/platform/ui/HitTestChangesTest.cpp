// The hit test keeps a copy of the canvases' trees between tests; every change to what it
// depends on must show in the very next test, even within one frame and with nothing but the
// change in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Ui.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform {
namespace {

using test::UiFixture;

std::string topAt(Vector2 p) {
  RectTransform* hit = UiSystem::raycast(p);
  return hit ? hit->gameObject().name() : "nothing";
}

// A screen like a menu: a panel of buttons, one with a label and a cover image over it, a button
// off to the side, and groups without a rectangle holding images.
struct Screen {
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* under = nullptr;  // button at 100..200, below the cover
  GameObject* cover = nullptr;  // raycast image at 150..250
  GameObject* label = nullptr;  // label filling `under`, no raycast target
  GameObject* side = nullptr;   // button at 600..700
  GameObject* group = nullptr;  // no rectangle, holds the badge
  GameObject* badge = nullptr;  // image at 400..450
  GameObject* spare = nullptr;  // image at 900..950 in a group drawn below the button
};

Screen buildScreen(UiFixture& ui, Scene& s) {
  Screen k;
  k.canvas = ui.canvas(s, "Canvas");
  k.panel = ui.element(s, "Panel", k.canvas, {0, 0, 1280, 720});
  for (int i = 0; i < 8; ++i)  // filler drawn below everything else
    ui.button(s, "Filler" + std::to_string(i), k.panel, {900.0f + 40 * i, 600, 30, 30});
  GameObject* lower = s.createObject("Lower", &k.panel->transform());
  k.spare = &ui.image(s, "Spare", lower, {900, 300, 50, 50})->gameObject();
  k.under = &ui.button(s, "Under", k.panel, {100, 100, 100, 100})->gameObject();
  k.label = &ui.text(s, "Label", k.under, {0, 0, 100, 100})->gameObject();
  k.cover = &ui.image(s, "Cover", k.panel, {150, 150, 100, 100})->gameObject();
  k.side = &ui.button(s, "Side", k.panel, {600, 100, 100, 100})->gameObject();
  k.group = s.createObject("Group", &k.panel->transform());
  k.badge = &ui.image(s, "Badge", k.group, {400, 400, 50, 50})->gameObject();
  return k;
}

TEST(HitTestChanges, EveryChangeShowsInTheNextTest) {
  struct Case {
    const char* name;
    Vector2 at;
    const char* before;
    std::function<void(UiFixture&, Screen&)> change;
    const char* after;
  };
  const Case cases[] = {
      {"the parent moves",
       {120, 120},
       "Under",
       [](UiFixture&, Screen& k) { RectTransform::of(*k.panel)->anchoredPosition.x += 300; },
       "nothing"},
      {"the parent grows",
       {120, 120},
       "Under",
       [](UiFixture&, Screen& k) {
         k.panel->transform().setLocalScale({2, 2, 1});
       },
       "nothing"},
      {"the element itself moves",
       {620, 120},
       "Side",
       [](UiFixture&, Screen& k) { RectTransform::of(*k.side)->anchoredPosition.y = 300; },
       "nothing"},
      {"the screen is resized",
       {650, 150},
       "Side",
       [](UiFixture& ui, Screen&) {
         ui.runtime.input().screenSize(2560, 1440);
         ui.runtime.input().beginFrame();
       },
       "nothing"},
      {"the cover stops taking the pointer",
       {170, 170},
       "Cover",
       [](UiFixture&, Screen& k) { k.cover->getComponent<Image>()->raycastTarget = false; },
       "Under"},
      {"the cover is switched off",
       {170, 170},
       "Cover",
       [](UiFixture&, Screen& k) { k.cover->setActive(false); },
       "Under"},
      {"the cover's image is disabled",
       {170, 170},
       "Cover",
       [](UiFixture&, Screen& k) { k.cover->getComponent<Image>()->setEnabled(false); },
       "Under"},
      {"the cover goes below the button",
       {170, 170},
       "Cover",
       [](UiFixture&, Screen& k) { k.cover->transform().setSiblingIndex(0); },
       "Under"},
      {"the cover is removed",
       {170, 170},
       "Cover",
       [](UiFixture& ui, Screen& k) {
         k.cover->destroy();
         ui.engine.frame(0.02f);
       },
       "Under"},
      {"the label starts taking the pointer",
       {110, 110},
       "Under",
       [](UiFixture&, Screen& k) { k.label->getComponent<Text>()->raycastTarget = true; },
       "Label"},
      {"the badge's group is switched off",
       {420, 420},
       "Badge",
       [](UiFixture&, Screen& k) { k.group->setActive(false); },
       "nothing"},
      {"the badge is moved below the label",
       {120, 120},
       "Under",
       [](UiFixture&, Screen& k) {
         k.badge->transform().setParent(&k.label->transform(), false);
         RectTransform::of(*k.badge)->anchorAt({0, 0}, {0, 0}, {50, 50});
       },
       "Badge"},
      {"an image from further down is moved below the label",
       {120, 120},
       "Under",
       [](UiFixture&, Screen& k) {
         k.spare->transform().setParent(&k.label->transform(), false);
         RectTransform::of(*k.spare)->anchorAt({0, 0}, {0, 0}, {50, 50});
       },
       "Spare"},
      {"the group (no rectangle) is moved below the label",
       {120, 120},
       "Under",
       [](UiFixture&, Screen& k) {
         k.group->transform().setParent(&k.label->transform(), false);
         RectTransform::of(*k.badge)->anchorAt({0, 0}, {0, 0}, {50, 50});
       },
       "Badge"},
      {"a new element is put on top",
       {620, 120},
       "Side",
       [](UiFixture& ui, Screen& k) {
         ui.image(k.panel->scene(), "New", k.panel, {600, 100, 50, 50});
       },
       "New"},
      {"the side button goes to another canvas on top",
       {620, 120},
       "Side",
       [](UiFixture& ui, Screen& k) {
         GameObject* top = ui.canvas(k.panel->scene(), "Top");
         top->getComponent<Canvas>()->sortOrder = 5;
         ui.image(k.panel->scene(), "TopImage", top, {600, 100, 50, 50});
       },
       "TopImage"},
      {"the canvas is switched off",
       {620, 120},
       "Side",
       [](UiFixture&, Screen& k) { k.canvas->setActive(false); },
       "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture ui;
    Screen k;
    ui.build([&](Scene& s) { k = buildScreen(ui, s); });
    ui.idle(1);
    EXPECT_EQ(topAt(c.at), c.before);
    EXPECT_EQ(topAt(c.at), c.before);  // from the copy
    c.change(ui, k);
    EXPECT_EQ(topAt(c.at), c.after);
  }
}

// After a resize the same point lands on a different button: the canvas scale follows the
// screen, and the hit test with it.
TEST(HitTestChanges, ResizeMovesWhatIsUnderThePointer) {
  UiFixture ui;
  ui.build([&](Scene& s) {
    GameObject* canvas = ui.canvas(s, "Canvas");
    ui.button(s, "Small", canvas, {0, 0, 100, 100});
    ui.button(s, "Far", canvas, {150, 150, 100, 100});
  });
  ui.idle(1);
  EXPECT_EQ(topAt({160, 160}), "Far");
  ui.runtime.input().screenSize(640, 360);  // half the reference: everything at half size
  ui.runtime.input().beginFrame();
  EXPECT_EQ(topAt({160, 160}), "nothing");
  EXPECT_EQ(topAt({40, 40}), "Small");
  EXPECT_EQ(topAt({80, 80}), "Far");
}

}  // namespace
}  // namespace platform
