// The joystick's game side: a drag moves and turns the object the provider names, by speed ×
// scaled frame time, and every joystick's move and move-end reach the class-wide subscribers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/joystick/JoystickEvents.h"
#include "packages/joystick/JoystickMover.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/platform/ui/UiFixture.h"

namespace packages {
namespace {

using platform::Vector2;
using platform::Vector3;
using platform::test::FingerEvent;
using F = FingerEvent;
using Mover = JoystickMover;

// One event as a subscriber received it. The name is held as a string because the handler is given
// a string_view, which need not outlive the call.
struct Heard {
  JoystickEvents::Kind kind;
  std::string name;
  Vector2 axes;
};

// "playerjoystick" on a scale-1 canvas (ring centre 165, 165; full axis 70 pixels out) moving
// one of two forms, both turned a quarter right so that their own Z is the world's X.
struct Rig {
  platform::test::UiFixture ui;
  OnScreenJoystick* stick = nullptr;
  Mover* mover = nullptr;
  platform::GameObject* forms[2] = {};
  // What the mover's provider returns. Tests reassign it to switch forms in the middle of a drag,
  // or set it to null for no form at all.
  platform::Transform* current = nullptr;
  std::vector<Heard> heard;
  JoystickEvents::Subscription subscriptions[2] = {};

  Rig() {
    ui.build([&](platform::Scene& s) {
      platform::GameObject* canvas = ui.canvas(s, "Canvas");
      stick = OnScreenJoystick::create(s, &canvas->transform(), "playerjoystick", {0, 0}, {60, 60},
                                       210);
      mover = stick->gameObject().addComponent<Mover>();
      for (int i = 0; i < 2; ++i) {
        forms[i] = s.createObject(i ? "bike" : "robot");
        forms[i]->transform().setEulerAngles({0, 90, 0});
      }
    });
    current = &forms[0]->transform();
    // The provider and both handlers capture this rig by pointer, so a rig has to stay where it
    // was constructed.
    mover->target = [this] { return current; };
    for (JoystickEvents::Kind kind : {JoystickEvents::Kind::Move, JoystickEvents::Kind::MoveEnd}) {
      // The kind's integer value picks the slot, so the two kinds have to be 0 and 1 for the array
      // of two to hold them.
      subscriptions[static_cast<int>(kind)] =
          JoystickEvents::subscribe(kind, [this, kind](std::string_view name, Vector2 axes) {
            heard.push_back({kind, std::string(name), axes});
          });
    }
  }
  // Subscriptions belong to the class, not to this rig's joystick, so handlers left behind would
  // write into a destroyed rig. The time scale is global too: resetting it here keeps a test that
  // stops while paused from freezing the tests after it.
  ~Rig() {
    for (auto& s : subscriptions) JoystickEvents::unsubscribe(s);
    platform::Time::timeScale = 1;
  }
  // Holds the knob at `axes` for `frames` frames (the first puts the finger down).
  void drag(Vector2 axes, int frames) {
    // The inverse of the joystick's own mapping: axes (0, -0.5) put the finger at (165, 130),
    // which is 35 of the 70 pixels below the centre.
    const Vector2 at = Vector2{165, 165} + axes * 70.0f;
    ui.fingers({{F::Down, 1, at}});
    for (int i = 1; i < frames; ++i) ui.fingers({{F::Move, 1, at}});
  }
  // Each comparison adds 0 or 1, so move-ends are left out of the count.
  int moves() const {
    int n = 0;
    for (const Heard& h : heard) n += h.kind == JoystickEvents::Kind::Move;
    return n;
  }
};

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(JoystickMover, MovesAlongTheSetAxisAndTurnsByTheHorizontalAxis) {
  constexpr int kFrames = 10;
  constexpr float kTravel = 30 * 0.02f * kFrames;  // 30 units a second for 10 frames of 0.02 s
  struct Case {
    const char* name;
    Mover::VerticalEffect effect;
    Mover::VerticalAxis axis;
    Vector2 axes;
    Vector3 moved;
    float yaw;  // the form's world yaw afterwards, from its starting 90
  } cases[] = {
      {"own forward",
       Mover::VerticalEffect::OwnFrame,
       Mover::VerticalAxis::Z,
       {0, 1},
       {kTravel, 0, 0},
       90},
      {"own forward, pulled back half",
       Mover::VerticalEffect::OwnFrame,
       Mover::VerticalAxis::Z,
       {0, -0.5f},
       {-kTravel / 2, 0, 0},
       90},
      {"world forward",
       Mover::VerticalEffect::World,
       Mover::VerticalAxis::Z,
       {0, 1},
       {0, 0, kTravel},
       90},
      {"world up",
       Mover::VerticalEffect::World,
       Mover::VerticalAxis::Y,
       {0, 1},
       {0, kTravel, 0},
       90},
      {"pushed right turns clockwise",
       Mover::VerticalEffect::OwnFrame,
       Mover::VerticalAxis::Y,
       {1, 0},
       {0, 0, 0},
       90 + 90 * 0.02f * kFrames},
      {"pushed left turns back",
       Mover::VerticalEffect::World,
       Mover::VerticalAxis::Y,
       {-1, 0},
       {0, 0, 0},
       90 - 90 * 0.02f * kFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, since position and yaw add up over a drag.
    Rig rig;
    rig.mover->verticalEffect = c.effect;
    rig.mover->verticalAxis = c.axis;
    rig.mover->verticalSpeed = 30;
    rig.drag(c.axes, kFrames);
    // One move a frame, the finger-down frame included. The expected travel rests on this count,
    // so the test stops here if it is off.
    ASSERT_EQ(rig.moves(), kFrames);
    expectNear(rig.forms[0]->transform().position(), c.moved);
    EXPECT_NEAR(rig.forms[0]->transform().eulerAngles().y, c.yaw, 1e-2f);
    // The form the provider does not name stays at the origin.
    expectNear(rig.forms[1]->transform().position(), {0, 0, 0});
  }
}

// One drag is carried through four stages without lifting the finger: first form, second form,
// paused, no form. The move count keeps growing through all of them, 5 + 5 + 5 + 1 = 16.
TEST(JoystickMover, FollowsTheProviderAndStandsStillAtTimeScaleZero) {
  Rig rig;
  rig.mover->verticalEffect = Mover::VerticalEffect::World;
  rig.drag({0, 1}, 5);
  const Vector3 robotStop = rig.forms[0]->transform().position();
  // The speed is left at the mover's default of 10 units a second, so five frames make 10 × 0.02 ×
  // 5 = 1 unit.
  EXPECT_NEAR(robotStop.z, 10 * 0.02f * 5, 1e-3f);

  rig.current = &rig.forms[1]->transform();  // the form changed mid-drag
  for (int i = 0; i < 5; ++i) rig.ui.fingers({{F::Move, 1, {165, 235}}});
  expectNear(rig.forms[0]->transform().position(), robotStop);
  expectNear(rig.forms[1]->transform().position(), {0, 0, 10 * 0.02f * 5});

  platform::Time::timeScale = 0;  // paused: the drag still reports, nothing moves or turns
  // Up and to the right at once, so that both a movement and a turn would show if either ignored
  // the time scale.
  for (int i = 0; i < 5; ++i) rig.ui.fingers({{F::Move, 1, {235, 235}}});
  expectNear(rig.forms[1]->transform().position(), {0, 0, 10 * 0.02f * 5});
  EXPECT_NEAR(rig.forms[1]->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(rig.moves(), 15);

  rig.current = nullptr;  // no form: the joystick still reports
  // Time runs again, so the missing form is the one thing left to stop the movement.
  platform::Time::timeScale = 1;
  rig.ui.fingers({{F::Move, 1, {165, 235}}});
  EXPECT_EQ(rig.moves(), 16);
}

TEST(JoystickMover, HidingItMidDragSendsOneMoveEndAtZeroWithItsName) {
  Rig rig;
  rig.drag({0.5f, 0}, 2);
  rig.stick->gameObject().setActive(false);
  rig.ui.idle(3);
  // Two moves from the drag and one move-end. The idle frames would expose a repeated end, and the
  // assertion protects the indexing below.
  ASSERT_EQ(rig.heard.size(), 3u);
  EXPECT_EQ(rig.heard[0].name, "playerjoystick");
  EXPECT_NEAR(rig.heard[0].axes.x, 0.5f, 1e-4f);
  EXPECT_EQ(rig.heard[2].kind, JoystickEvents::Kind::MoveEnd);
  EXPECT_EQ(rig.heard[2].name, "playerjoystick");
  EXPECT_EQ(rig.heard[2].axes, Vector2(0));
  rig.ui.fingers({{F::Up, 1, {165, 165}}});
  EXPECT_EQ(rig.heard.size(), 3u) << "lifting the finger afterwards ends nothing more";
}

// The first raise calls the handler that replaces itself. Its successor is not called within that
// same raise, or "later" would appear twice. It hears the third raise, while the move-end passes
// both by and the last raise finds nobody.
TEST(JoystickEvents, AHandlerMayUnsubscribeItselfAndSubscribeAnotherWhileHearing) {
  std::vector<std::string> calls;
  JoystickEvents::Subscription once = 0, later = 0;
  once = JoystickEvents::subscribe(JoystickEvents::Kind::Move, [&](std::string_view, Vector2) {
    calls.push_back("once");
    JoystickEvents::unsubscribe(once);
    later = JoystickEvents::subscribe(JoystickEvents::Kind::Move,
                                      [&](std::string_view, Vector2) { calls.push_back("later"); });
  });
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", {1, 0});
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, "playerjoystick", {0, 0});
  JoystickEvents::raise(JoystickEvents::Kind::Move, "player2joystick", {1, 0});
  JoystickEvents::unsubscribe(later);
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", {1, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "later"}));
  // Unsubscribing sets the caller's handle back to 0.
  EXPECT_EQ(once, 0u);
  EXPECT_EQ(later, 0u);
}

}  // namespace
}  // namespace packages
