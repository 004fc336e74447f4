// The on-screen joystick: the finger that goes down on it drives its axes until it lifts, other
// fingers press the buttons beside it, and every drag ends with one move-end at (0, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "tests/platform/ui/UiFixture.h"

namespace packages {
namespace {

using platform::Button;
using platform::Vector2;
using platform::test::FingerEvent;
using F = FingerEvent;

void expectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// A joystick whose ring covers 60..270 on both axes (centre 165, 165; full axis 70 pixels out)
// on a scale-1 canvas, and a Fire button at 900..1000 × 100..200.
struct Rig {
  platform::test::UiFixture ui;
  OnScreenJoystick* stick = nullptr;
  Button* fire = nullptr;
  std::vector<Vector2> moves, ends;
  int fireHeldFrames = 0;

  Rig() {
    ui.build([&](platform::Scene& s) {
      platform::GameObject* canvas = ui.canvas(s, "Canvas");
      stick =
          OnScreenJoystick::create(s, &canvas->transform(), "Move Joystick", {0, 0}, {60, 60}, 210);
      stick->onMove = [this](Vector2 axes) { moves.push_back(axes); };
      stick->onMoveEnd = [this](Vector2 axes) { ends.push_back(axes); };
      fire = ui.button(s, "Fire", canvas, {900, 100, 100, 100});
    });
  }
  void step(const std::vector<FingerEvent>& events) {
    ui.fingers(events);
    if (fire->isHeld()) ++fireHeldFrames;
  }
};

constexpr Vector2 kCentre{165, 165}, kOnFire{950, 150};

TEST(OnScreenJoystick, ItsFingerKeepsTheAxesWhileASecondFingerHoldsFire) {
  Rig rig;
  rig.step({{F::Down, 1, kCentre}});
  rig.step({{F::Move, 1, kCentre + Vector2{35, 0}}});
  expectNear(rig.stick->axes(), {0.5f, 0});
  rig.step({{F::Down, 2, kOnFire}});
  rig.step({{F::Down, 3, kCentre}});  // a third finger on the owned ring takes nothing
  rig.step({{F::Move, 2, kCentre}, {F::Up, 3, kCentre}});  // nor does Fire's finger sliding over
  expectNear(rig.stick->axes(), {0.5f, 0});
  EXPECT_TRUE(rig.fire->isHeld());
  EXPECT_TRUE(rig.stick->isDragged());

  rig.step({{F::Move, 1, kCentre + Vector2{0, 140}}});  // past the ring: the knob stops at its edge
  expectNear(rig.stick->axes(), {0, 1});
  expectNear(rig.stick->knob->anchoredPosition, {0, 70});
  rig.step({{F::Move, 1, kCentre + Vector2{-100, -100}}});
  expectNear(rig.stick->axes(), {-std::sqrt(0.5f), -std::sqrt(0.5f)});
  rig.step({{F::Up, 2, kOnFire}});
  rig.step({{F::Up, 1, {-30, -30}}});  // lifted outside the window
  rig.ui.idle(2);

  EXPECT_EQ(rig.fireHeldFrames, 5);
  EXPECT_EQ(rig.moves.size(), 8u);  // one a frame while the first finger was down
  EXPECT_EQ(rig.ends, std::vector<Vector2>{Vector2{0}});
  expectNear(rig.stick->axes(), {0, 0});
  expectNear(rig.stick->knob->anchoredPosition, {0, 0});
}

TEST(OnScreenJoystick, EveryWayADragStopsEndsItOnceAtZero) {
  struct Case {
    const char* name;
    void (*stop)(Rig&);
  } cases[] = {
      {"finger lifts",
       [](Rig& r) {
         r.step({{F::Up, 1, {400, 400}}});
       }},
      {"touch cancelled",
       [](Rig& r) {
         r.step({{F::Cancel, 1, kCentre}});
       }},
      {"hidden", [](Rig& r) { r.stick->gameObject().setActive(false); }},
      {"disabled", [](Rig& r) { r.stick->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.step({{F::Down, 1, kCentre + Vector2{-70, 0}}});
    rig.step({});
    c.stop(rig);
    rig.ui.idle(2);
    // Shown and enabled again while the same finger is still down: it does not drive it again.
    rig.stick->gameObject().setActive(true);
    rig.stick->setEnabled(true);
    rig.step({{F::Move, 1, kCentre}});
    rig.step({{F::Up, 1, kCentre}});
    rig.ui.idle(2);
    EXPECT_EQ(rig.moves, (std::vector<Vector2>{{-1, 0}, {-1, 0}}));
    EXPECT_EQ(rig.ends, std::vector<Vector2>{Vector2{0}});
    expectNear(rig.stick->knob->anchoredPosition, {0, 0});
  }
}

TEST(OnScreenJoystick, KeysAndTheLeftStickDriveAVisibleJoystick) {
  using platform::GamepadAxis;
  using platform::Key;
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    const char* name;
    std::vector<Key> keys;
    Vector2 stick;  // as the pad reports it: Y down
    bool visible;
    Vector2 axes;
  } cases[] = {
      {"W and D", {Key::W, Key::D}, {0, 0}, true, {diagonal, diagonal}},
      {"A and D cancel out", {Key::A, Key::D}, {0, 0}, true, {0, 0}},
      {"stick pushed up", {}, {0, -1}, true, {0, 1}},
      {"stick resting slightly off", {}, {0.1f, 0.1f}, true, {0, 0}},
      {"S and the stick to the right, cut back to length 1",
       {Key::S},
       {1, 0},
       true,
       {diagonal, -diagonal}},
      {"hidden", {Key::W}, {0, 0}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.stick->gameObject().setActive(c.visible);
    platform::InputQueue& in = rig.ui.runtime.input();
    in.gamepadConnected(true);
    in.gamepadAxis(GamepadAxis::LeftX, c.stick.x);
    in.gamepadAxis(GamepadAxis::LeftY, c.stick.y);
    for (Key k : c.keys) in.key(k, true);
    rig.ui.idle(3);
    expectNear(rig.stick->axes(), c.axes);
    expectNear(rig.stick->knob->anchoredPosition, c.axes * rig.stick->knobTravel);
    const bool moves = c.axes != Vector2{0};
    EXPECT_EQ(rig.moves.size(), moves ? 3u : 0u);

    for (Key k : c.keys) in.key(k, false);
    in.gamepadAxis(GamepadAxis::LeftX, 0);
    in.gamepadAxis(GamepadAxis::LeftY, 0);
    rig.ui.idle(2);
    EXPECT_EQ(rig.ends.size(), moves ? 1u : 0u);
    expectNear(rig.stick->axes(), {0, 0});
  }
}

}  // namespace
}  // namespace packages
