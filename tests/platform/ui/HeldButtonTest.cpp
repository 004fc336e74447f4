// Several fingers at once, and buttons held down: which button each finger holds, and that every
// press is released exactly once, however the finger or the button goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform {
namespace {

using test::FingerEvent;
using test::UiFixture;

// What a player would notice of one button: how often it went down, came up and clicked, and
// for how many frames it stayed held.
struct Seen {
  int presses = 0, releases = 0, clicks = 0, heldFrames = 0;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{presses " << s.presses << ", releases " << s.releases << ", clicks " << s.clicks
             << ", held " << s.heldFrames << " frames}";
}

struct Watched {
  Ref<Button> button;  // a removed button is gone
  Seen seen;
  void watch(Button* b) {
    button = b;
    b->onPress.add([this] { ++seen.presses; });
    b->onRelease.add([this] { ++seen.releases; });
    b->onClick.add([this] { ++seen.clicks; });
  }
};

// Fire covers 100..200 and Jump 300..400 on both axes.
struct TwoButtons {
  UiFixture ui;
  Watched fire, jump;
  TwoButtons() {
    ui.build([&](Scene& s) {
      GameObject* canvas = ui.canvas(s, "Canvas");
      fire.watch(ui.button(s, "Fire", canvas, {100, 100, 100, 100}));
      jump.watch(ui.button(s, "Jump", canvas, {300, 300, 100, 100}));
    });
  }
  void step(const std::vector<FingerEvent>& events) {  // one frame
    ui.fingers(events);
    for (Watched* w : {&fire, &jump})
      if (w->button && w->button->isHeld()) ++w->seen.heldFrames;
  }
  void run(const std::vector<std::vector<FingerEvent>>& frames) {
    for (const auto& events : frames) step(events);
    ui.idle(3);  // nothing fires late or twice
  }
};

constexpr Vector2 kOnFire{150, 150}, kOnJump{350, 350}, kNowhere{700, 600};
using F = FingerEvent;

TEST(HeldButton, EachFingerHoldsTheButtonItWentDownOn) {
  struct Case {
    const char* name;
    std::vector<std::vector<FingerEvent>> frames;
    Seen fire, jump;
  } cases[] = {
      {"two fingers on two buttons hold both",
       {{{F::Down, 1, kOnFire}, {F::Down, 2, kOnJump}},
        {},
        {{F::Up, 1, kOnFire}, {F::Up, 2, kOnJump}}},
       {1, 1, 1, 2},
       {1, 1, 1, 2}},
      {"press, hold 3 frames, release",
       {{{F::Down, 1, kOnFire}}, {}, {}, {}, {{F::Up, 1, kOnFire}}},
       {1, 1, 1, 4},
       {}},
      {"a finger that slides onto another button clicks neither",
       {{{F::Down, 1, kOnFire}}, {{F::Move, 1, kOnJump}}, {{F::Up, 1, kOnJump}}},
       {1, 1, 0, 2},
       {}},
      {"a finger that went down on nothing takes nothing it slides onto",
       {{{F::Down, 1, kNowhere}}, {{F::Move, 1, kOnJump}}, {{F::Up, 1, kOnJump}}},
       {},
       {}},
      {"a touch the system cancels releases without a click",
       {{{F::Down, 1, kOnFire}}, {{F::Cancel, 1, kOnFire}}},
       {1, 1, 0, 1},
       {}},
      {"a finger lifted outside the window releases",
       {{{F::Down, 1, kOnFire}}, {{F::Move, 1, {-40, 900}}}, {{F::Up, 1, {-40, 900}}}},
       {1, 1, 0, 2},
       {}},
      {"a tap within one frame presses, releases and clicks",
       {{{F::Down, 1, kOnFire}, {F::Up, 1, kOnFire}}},
       {1, 1, 1, 0},
       {}},
      {"a second finger on a held button takes nothing from the first",
       {{{F::Down, 1, kOnFire}},
        {{F::Down, 2, kOnFire}},
        {{F::Up, 2, kOnFire}},
        {{F::Up, 1, kOnFire}}},
       {1, 1, 1, 3},
       {}},
      {"the mouse is one more pointer beside the fingers",
       {{{F::MouseDown, 0, kOnFire}, {F::Down, 4, kOnJump}},
        {{F::Up, 4, kOnJump}},
        {{F::MouseUp, 0, kOnFire}}},
       {1, 1, 1, 2},
       {1, 1, 1, 1}},
      {"a finger id back in the frame it lifted is a new press",
       {{{F::Down, 0, kOnFire}},
        {{F::Up, 0, kOnFire}, {F::Down, 0, kOnJump}},
        {{F::Up, 0, kOnJump}}},
       {1, 1, 1, 1},
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons rig;
    rig.run(c.frames);
    EXPECT_EQ(rig.fire.seen, c.fire);
    EXPECT_EQ(rig.jump.seen, c.jump);
  }
}

TEST(HeldButton, AButtonThatStopsWhileHeldReleasesOnceAndNeverClicks) {
  struct Case {
    const char* name;
    void (*stop)(Button&);
  } cases[] = {
      {"hidden", [](Button& b) { b.gameObject().setActive(false); }},
      {"component disabled", [](Button& b) { b.setEnabled(false); }},
      {"made not interactable", [](Button& b) { b.interactable = false; }},
      {"removed", [](Button& b) { b.gameObject().destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons rig;
    rig.run({{{F::Down, 1, kOnFire}}, {}});
    c.stop(*rig.fire.button);
    rig.ui.idle(2);
    EXPECT_EQ(rig.fire.seen.releases, 1);
    EXPECT_EQ(rig.ui.system.pressedButton(), nullptr);
    // The finger lifts over the place the button was, after it comes back where it can.
    if (Button* b = rig.fire.button.get()) {
      b->gameObject().setActive(true);
      b->setEnabled(true);
      b->interactable = true;
    }
    rig.run({{{F::Up, 1, kOnFire}}});
    EXPECT_EQ(rig.fire.seen, (Seen{1, 1, 0, 2}));
  }
}

// A scripted press is a tap; on a button a finger holds, it only clicks, and the finger's lift
// is the one release.
TEST(HeldButton, AScriptedPressIsATap) {
  TwoButtons rig;
  EXPECT_TRUE(rig.fire.button->press());
  EXPECT_EQ(rig.fire.seen, (Seen{1, 1, 1, 0}));
  rig.step({{F::Down, 1, kOnFire}});
  EXPECT_TRUE(rig.fire.button->press());
  rig.run({{{F::Up, 1, kNowhere}}});
  EXPECT_EQ(rig.fire.seen, (Seen{2, 2, 2, 1}));
}

// The front-end's key bindings hold a button for as long as the key or pad button is down.
TEST(HeldButton, ABoundKeyHeldTenFramesHoldsItsButtonTenFrames) {
  const KeyBinding table[] = {{Key::J, std::nullopt, "Missing", "a button on no screen"},
                              {Key::F, GamepadButton::RightShoulder, "Fire", "fire"}};
  struct Case {
    const char* name;
    bool pad;
  } cases[] = {{"key", false}, {"pad button", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons rig;
    BoundKeyFingers keys;
    keys.setBindings(table);
    InputQueue& in = rig.ui.runtime.input();
    auto hold = [&](bool down) {
      if (c.pad)
        keys.padButton(GamepadButton::RightShoulder, down, in);
      else
        keys.key(Key::F, down, in);
      keys.key(Key::J, down, in);  // bound to nothing on screen: does nothing
    };
    hold(true);
    for (int frame = 0; frame < 10; ++frame) {
      if (frame == 5) hold(true);  // a key repeat while held
      rig.step({});
    }
    hold(false);
    rig.run({{}});
    EXPECT_EQ(rig.fire.seen, (Seen{1, 1, 1, 10}));
    EXPECT_EQ(rig.jump.seen, Seen{});
  }
}

}  // namespace
}  // namespace platform
