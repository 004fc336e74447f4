// Pointer presses: what fires, what does not, and which element takes a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform {
namespace {

using test::UiFixture;

// Plays pointer steps against small screens and checks what reaches the buttons: clicks, the
// element that takes a press, looks, and lookups by name. Each test fills a scene through the
// fixture's build, attaches onClick handlers that change captured counters, then feeds input with
// play and lets frames pass with idle. Rectangles are x, y, width and height. Some tests also call
// press directly, which skips the pointer and goes straight to the button.
struct PressCase {
  const char* name;
  std::vector<test::PointerStep> steps;
  bool interactable = true;
  bool active = true;
  int expectedClicks;
};

// A click needs the pointer to go down and come up on the same button; where it travels in between
// does not matter. So dragging to 400,400 and back counts 1, while letting go out there counts 0.
TEST(ButtonPress, PressRulesFromPointerSequences) {
  const Vector2 inside{150, 150};  // the button covers 100..200 on both axes
  const Vector2 outside{400, 400};
  using S = test::PointerStep;
  const PressCase cases[] = {
      {"down inside, up inside", {S::down(inside), S::up(inside)}, true, true, 1},
      {"down and up inside in one frame", {S::tap(inside)}, true, true, 1},
      {"down inside, held, up inside",
       {S::down(inside), S::hold(), S::hold(), S::up(inside)},
       true,
       true,
       1},
      {"down inside, up outside", {S::down(inside), S::up(outside)}, true, true, 0},
      {"down outside, up inside", {S::down(outside), S::up(inside)}, true, true, 0},
      {"dragged out and back in",
       {S::down(inside), S::move(outside), S::move(inside), S::up(inside)},
       true,
       true,
       1},
      {"not interactable", {S::down(inside), S::up(inside)}, false, true, 0},
      {"inactive button", {S::down(inside), S::up(inside)}, true, false, 0},
      {"two presses",
       {S::down(inside), S::up(inside), S::down(inside), S::up(inside)},
       true,
       true,
       2},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen for each case, so no held pointer or count carries over.
    UiFixture ui;
    int clicks = 0;
    Button* button = nullptr;
    ui.build([&](Scene& s) {
      GameObject* canvas = ui.canvas(s, "Canvas");
      button = ui.button(s, "Button", canvas, {100, 100, 100, 100});
      button->onClick.add([&clicks] { ++clicks; });
      button->interactable = c.interactable;
      button->gameObject().setActive(c.active);
    });
    ui.play(c.steps);
    ui.idle(3);  // nothing fires late or twice
    EXPECT_EQ(clicks, c.expectedClicks);
  }
}

// Result and pause dialogs freeze the game with the time scale at 0; their buttons still work.
TEST(ButtonPress, ButtonsWorkWhileTheGameIsFrozen) {
  UiFixture ui;
  int clicks = 0;
  ui.build([&](Scene& s) {
    ui.button(s, "Resume", ui.canvas(s, "Canvas"), {0, 0, 100, 100})->onClick.add([&] {
      ++clicks;
    });
  });
  // The time scale is static and outlives this test's screen, so it is set back to 1 before the
  // check; otherwise later tests would run frozen.
  Time::timeScale = 0;
  ui.play({test::PointerStep::down({50, 50}), test::PointerStep::up({50, 50})});
  Time::timeScale = 1;
  EXPECT_EQ(clicks, 1);
}

// What lies on top of a button decides whether the button below gets the press.
TEST(ButtonPress, TheElementOnTopTakesThePress) {
  struct Case {
    const char* name;
    enum Cover {
      ButtonOnTop,
      DisabledButtonOnTop,
      RaycastImage,
      DecorImage,
      LabelInsideButton
    } cover;
    // Clicks expected on the covering button and on the one below. Both are 0 when the cover
    // swallows the press.
    int topClicks, bottomClicks;
  } cases[] = {
      {"interactable button on top", Case::ButtonOnTop, 1, 0},
      {"non-interactable button on top blocks", Case::DisabledButtonOnTop, 0, 0},
      {"raycast-target image on top blocks", Case::RaycastImage, 0, 0},
      {"image that is no raycast target lets it through", Case::DecorImage, 0, 1},
      {"a raycast-target label inside the button passes the press to it", Case::LabelInsideButton,
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture ui;
    int top = 0, bottom = 0;
    ui.build([&](Scene& s) {
      GameObject* canvas = ui.canvas(s, "Canvas");
      // Covers 100..300 on both axes and the covers made after it 150..250, so the press at
      // 200,200 lies on both. On the same canvas, the later sibling is on top.
      Button* below = ui.button(s, "Below", canvas, {100, 100, 200, 200});
      below->onClick.add([&bottom] { ++bottom; });
      switch (c.cover) {
        case Case::ButtonOnTop:
        case Case::DisabledButtonOnTop: {
          Button* above = ui.button(s, "Above", canvas, {150, 150, 100, 100});
          above->onClick.add([&top] { ++top; });
          // A button that is not interactable still takes the press away from what lies beneath;
          // it just does not click.
          above->interactable = c.cover == Case::ButtonOnTop;
          break;
        }
        case Case::RaycastImage:
        case Case::DecorImage:
          ui.image(s, "Cover", canvas, {150, 150, 100, 100})->raycastTarget =
              c.cover == Case::RaycastImage;
          break;
        case Case::LabelInsideButton:
          // The label is a child of the button, unlike the sibling covers above, so a press that
          // hits it goes to its parent button.
          ui.text(s, "Label", &below->gameObject(), {150, 150, 100, 100})->raycastTarget = true;
          break;
      }
    });
    ui.play({test::PointerStep::down({200, 200}), test::PointerStep::up({200, 200})});
    EXPECT_EQ(top, c.topClicks);
    EXPECT_EQ(bottom, c.bottomClicks);
  }
}

TEST(ButtonPress, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
  UiFixture ui;
  std::string pressed;
  ui.build([&](Scene& s) {
    GameObject* front = ui.canvas(s, "Front");
    // Front is made first, so creation order alone would put Back on top; the sort order has to
    // win over it.
    front->getComponent<Canvas>()->sortOrder = 5;
    GameObject* back = ui.canvas(s, "Back");
    // Each handler appends its name, so the string shows which buttons fired and in what order.
    ui.button(s, "FrontButton", front, {0, 0, 300, 300})->onClick.add([&] { pressed += "front "; });
    ui.button(s, "BackButton", back, {0, 0, 300, 300})->onClick.add([&] { pressed += "back "; });
  });
  ui.play({test::PointerStep::tap({10, 10})});
  EXPECT_EQ(pressed, "front ");
  // Moving the other canvas above swaps them.
  GameObject::find("Back")->getComponent<Canvas>()->sortOrder = 9;
  // Now 9 beats 5: a changed sort order counts on the live screen without building it again.
  ui.play({test::PointerStep::tap({10, 10})});
  EXPECT_EQ(pressed, "front back ");
}

// A component with methods to bind as handlers: one without arguments, one whose arguments are
// given at binding time.
class Counter : public Component {
 public:
  void hit() { ++hits; }
  void add(int n, const std::string& why) {
    hits += n;
    last = why;
  }
  int hits = 0;
  std::string last;
};

TEST(ButtonPress, MemberBindingsStopWhenTheirComponentIsRemoved) {
  UiFixture ui;
  Button* button = nullptr;
  Counter* counter = nullptr;
  ui.build([&](Scene& s) {
    GameObject* canvas = ui.canvas(s, "Canvas");
    button = ui.button(s, "Button", canvas, {0, 0, 100, 100});
    counter = s.createObject("Logic")->addComponent<Counter>();
    button->onClick.add(counter, &Counter::hit);
    button->onClick.add(counter, &Counter::add, 10, "bound text");
  });
  ui.play({test::PointerStep::tap({50, 50})});
  // One tap runs both bindings: 1 from hit and 10 from add.
  EXPECT_EQ(counter->hits, 11);
  EXPECT_EQ(counter->last, "bound text");

  counter->destroy();  // marked now, gone at the end of the frame: never called in between
  // True means that the button accepted the press, not that a handler ran.
  EXPECT_TRUE(button->press());
  EXPECT_EQ(counter->hits, 11);
  ui.idle(1);
  ui.play({test::PointerStep::tap({50, 50})});  // the component is deleted: nothing to call
  // Counts the two taps but not the direct press() between them. The counter is deleted by now, so
  // its hits can no longer be read.
  EXPECT_EQ(ui.system.pressCount(), 2);
}

TEST(ButtonPress, HandlersMayHideTheirButtonOrClearTheList) {
  UiFixture ui;
  int runs = 0;
  Button* button = nullptr;
  ui.build([&](Scene& s) {
    button = ui.button(s, "Button", ui.canvas(s, "Canvas"), {0, 0, 100, 100});
    button->onClick.add([&] {
      ++runs;
      button->gameObject().setActive(false);
      // Clears the list while it is being run, so the handlers after this one must be skipped.
      button->onClick.clear();
    });
    button->onClick.add([&] { runs += 100; });  // cleared by the first handler: never runs
  });
  ui.play({test::PointerStep::tap({50, 50})});
  // It would be 101 if the second handler had still run.
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(button->gameObject().activeSelf());
  button->gameObject().setActive(true);
  ui.play({test::PointerStep::tap({50, 50})});
  // The button is visible again, but its list stayed empty, so the second tap adds nothing.
  EXPECT_EQ(runs, 1);
}

TEST(ButtonPress, LooksFollowThePointerAndTheInteractableFlag) {
  UiFixture ui;
  Button* button = nullptr;
  Image* face = nullptr;
  ui.build([&](Scene& s) {
    button = ui.button(s, "Button", ui.canvas(s, "Canvas"), {100, 100, 100, 100});
    face = button->getComponent<Image>();
    // Uneven channels show whether a tint is multiplied with the image's own colour or replaces
    // it.
    face->color = {1, 0.5f, 1, 1};
  });
  EXPECT_EQ(button->visualState(), Button::VisualState::Normal);
  EXPECT_EQ(face->drawColor(), (Color{1, 0.5f, 1, 1}));

  ui.play({test::PointerStep::down({150, 150})});
  EXPECT_EQ(ui.system.pressedButton(), button);
  EXPECT_EQ(button->visualState(), Button::VisualState::Pressed);
  // The pressed tint multiplies the face colour: 0.78 * 1 = 0.78 for red and blue, 0.78 * 0.5 =
  // 0.39 for green.
  EXPECT_EQ(face->drawColor(), (Color{0.78f, 0.39f, 0.78f, 1}));
  // Off the button it looks normal although the pointer is still down; coming back shows it
  // pressed again without a new press.
  ui.play({test::PointerStep::move({500, 500})});
  EXPECT_EQ(button->visualState(), Button::VisualState::Normal);
  ui.play({test::PointerStep::move({150, 150})});
  EXPECT_EQ(button->visualState(), Button::VisualState::Pressed);
  ui.play({test::PointerStep::up({150, 150})});
  EXPECT_EQ(ui.system.pressedButton(), nullptr);
  EXPECT_EQ(button->visualState(), Button::VisualState::Normal);

  button->interactable = false;
  // Read straight after the flag changes: the look follows at once, with no frame in between.
  EXPECT_EQ(button->visualState(), Button::VisualState::Disabled);
  // The disabled tint halves the face's alpha of 1.
  EXPECT_FLOAT_EQ(face->drawColor().a, 0.5f);

  // Swapping sprites instead of tinting.
  SpritePtr normal = Sprite::solid("normal", 2, 2, Color::white());
  SpritePtr off = Sprite::solid("off", 2, 2, Color::black());
  face->sprite = normal;
  button->transition = Button::Transition::SpriteSwap;
  EXPECT_EQ(face->drawSprite(), normal.get());  // no disabled sprite yet
  button->disabledSprite = off;
  EXPECT_EQ(face->drawSprite(), off.get());
  // Still disabled, but sprite swapping leaves the colour untinted, so alpha is back at 1.
  EXPECT_EQ(face->drawColor(), (Color{1, 0.5f, 1, 1}));
}

TEST(ButtonPress, ScriptedPressesFindButtonsByName) {
  UiFixture ui;
  int clicks = 0;
  ui.build([&](Scene& s) {
    GameObject* canvas = ui.canvas(s, "Canvas");
    ui.button(s, "Play", canvas, {0, 0, 100, 100})->onClick.add([&] { ++clicks; });
    ui.button(s, "Locked", canvas, {200, 0, 100, 100})->interactable = false;
    ui.text(s, "Title", canvas, {0, 600, 400, 100})->setText("进入游戏");
  });
  std::vector<VisibleButton> buttons;
  std::vector<VisibleText> texts;
  // Fills both lists with what is on screen. A button that is not interactable is listed too, with
  // its flag telling it apart.
  UiSystem::collectVisible(&buttons, &texts);
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].name, "Play");
  EXPECT_EQ(buttons[0].rect, (ScreenRect{0, 0, 100, 100}));
  EXPECT_TRUE(buttons[0].interactable);
  EXPECT_EQ(buttons[1].name, "Locked");
  EXPECT_FALSE(buttons[1].interactable);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text->text(), "进入游戏");

  ASSERT_NE(UiSystem::findButton("Play"), nullptr);
  EXPECT_TRUE(UiSystem::findButton("Play")->press());
  // Locked is found by name but refuses the press, so clicks stays at 1.
  EXPECT_FALSE(UiSystem::findButton("Locked")->press());
  EXPECT_EQ(UiSystem::findButton("Missing"), nullptr);
  EXPECT_EQ(clicks, 1);

  GameObject::find("Play")->setActive(false);
  // Either list may be null. The vector still holds two entries here and ends with one, so its
  // contents are replaced, not added to.
  UiSystem::collectVisible(&buttons, nullptr);
  EXPECT_EQ(buttons.size(), 1u);
  // A hidden button cannot be found by name, so a script cannot press what a player does not see.
  EXPECT_EQ(UiSystem::findButton("Play"), nullptr);
}

}  // namespace
}  // namespace platform
