// The joystick handlers and the small input components: which joystick each one answers, what
// it writes to its animator, when the footsteps play, and how a drag turns an object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission/RoboTransformControler_KP.h"
#include "packages/joystick/JoystickEvents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "player/AnimationController.h"
#include "player/JoyStickHandler.h"
#include "player/LeopardJoyStick.h"
#include "player/RotateController.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace player {
namespace {

using packages::JoystickEvents;
using platform::AnimatorController;
using platform::Vector2;
using Type = AnimatorController::ParameterType;

// Each call makes a new controller. The triggers match the four buttons of AnimationController,
// and the two states are there for LeopardJoyStick, whose test expects an animator to begin in
// idle, the state added first.
std::shared_ptr<AnimatorController> formController() {
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("flymode", Type::Bool);
  c->addParameter("horizontal", Type::Float);
  c->addParameter("vertical", Type::Float);
  for (const char* t : {"go", "back", "left", "right"}) c->addParameter(t, Type::Trigger);
  c->addState("idle");
  c->addState("run");
  return c;
}

// The raw pointers point into the scene held by world. anim and audio stay null until build() has
// run.
struct HandlerRig {
  platform::test::RuntimeFixture world;
  platform::Animator* anim = nullptr;
  platform::AudioSource* audio = nullptr;
  JoyStickHandler* handler = nullptr;
  LeopardJoyStick* leopard = nullptr;
  // Kept here so that a test can check that the source was given this very clip, by comparing
  // pointers.
  std::shared_ptr<const platform::AudioClip> steps =
      platform::AudioClip::create("steps", std::vector<float>(100, 0.0f), 1, 1000);

  // Works for any component with footstepsound and audio members, which is why one rig serves both
  // joystick handlers.
  template <class Handler>
  Handler* build() {
    Handler* h = nullptr;
    // The flag is static and shared, so it is cleared before the handler exists, and each test
    // begins on the ground.
    RoboTransformControler_KP::flymode = false;
    world.build([&](platform::Scene& s) {
      platform::GameObject* form = s.createObject("robot");
      anim = form->addComponent<platform::Animator>(formController());
      audio = form->addComponent<platform::AudioSource>();
      // With this off, a playing source can only be the handler's doing.
      audio->playOnAwake = false;
      h = form->addComponent<Handler>();
      h->footstepsound = steps;
      h->audio = audio;
    });
    return h;
  }
  // The static flag outlives the rig, and a test may end with it set. Clearing it here also covers
  // a test left early by a failed ASSERT.
  ~HandlerRig() { RoboTransformControler_KP::flymode = false; }
};

TEST(JoyStickHandler, AnswersOnlyItsJoystickAndLeavesTheAxesAloneInFlight) {
  struct Case {
    const char* name;
    bool flying;
    bool move;  // a move event, else a move-end
    Vector2 axes;
    bool flymodeBefore;  // the animator's "flymode" before the event
    bool flymodeAfter;
    float horizontal, vertical;  // afterwards; both are 0.25 before
  };
  // In each row the animator's flag begins as the opposite of the shared one. A value that flips
  // therefore proves a write, and a value that stays proves that the handler left it alone.
  const Case cases[] = {
      {"playerjoystick", false, true, {0.5f, -0.5f}, true, false, 0.5f, -0.5f},
      {"playerjoystick", true, true, {0.5f, -0.5f}, false, true, 0.25f, 0.25f},
      {"player2joystick", false, true, {0.5f, -0.5f}, true, true, 0.25f, 0.25f},
      {"playerjoystick", false, false, {0, 0}, true, false, 0, 0},
      {"playerjoystick", true, false, {0, 0}, false, false, 0.25f, 0.25f},
      {"player2joystick", true, false, {0, 0}, false, true, 0.25f, 0.25f},
      {"player2joystick", false, false, {0, 0}, true, true, 0.25f, 0.25f},
  };
  HandlerRig rig;
  rig.build<JoyStickHandler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.flying ? " flying" : " walking") +
                 (c.move ? " move" : " move-end"));
    RoboTransformControler_KP::flymode = c.flying;
    // One rig serves all the rows, so the animator is put back before each event. No frame may run
    // before the checks: the handler is expected to copy the shared flag on every frame, which
    // would hide what the event did.
    rig.anim->setBool("flymode", c.flymodeBefore);
    rig.anim->setFloat("horizontal", 0.25f);
    rig.anim->setFloat("vertical", 0.25f);
    if (c.move)
      JoystickEvents::raise(JoystickEvents::Kind::Move, c.name, c.axes);
    else
      JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, c.name, c.axes);
    EXPECT_EQ(rig.anim->getBool("flymode"), c.flymodeAfter);
    EXPECT_FLOAT_EQ(rig.anim->getFloat("horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(rig.anim->getFloat("vertical"), c.vertical);
  }
  RoboTransformControler_KP::flymode = true;
  rig.world.frames(1);
  EXPECT_TRUE(rig.anim->getBool("flymode")) << "every frame follows the shared flag";
}

TEST(JoyStickHandler, FootstepsLoopFromTheSecondDragAndStopOnEveryRelease) {
  HandlerRig rig;
  JoyStickHandler* h = rig.build<JoyStickHandler>();
  const Vector2 push{0, 1};
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", push);
  EXPECT_FALSE(rig.audio->isPlaying()) << "the first drag is silent";
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, "playerjoystick", {0, 0});
  EXPECT_FALSE(h->soundcheck);

  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", push);
  EXPECT_TRUE(rig.audio->isPlaying());
  EXPECT_EQ(rig.audio->clip(), rig.steps);
  EXPECT_TRUE(rig.audio->loop);
  EXPECT_FLOAT_EQ(rig.audio->volume, 0.1f);
  // A further move without a release between, as in a held drag. A single release must still end
  // the loop.
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", push);
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, "playerjoystick", {0, 0});
  EXPECT_FALSE(rig.audio->isPlaying());
  // The release takes the clip away as well as stopping it, so the next drag has to assign it
  // again.
  EXPECT_EQ(rig.audio->clip(), nullptr);

  // Walking into a take-off: the release in flight stops the loop.
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", push);
  // Fatal on purpose: if nothing were playing here, the check after the release in flight would
  // pass without proving anything.
  ASSERT_TRUE(rig.audio->isPlaying());
  RoboTransformControler_KP::flymode = true;
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, "playerjoystick", {0, 0});
  EXPECT_FALSE(rig.audio->isPlaying());

  // Disabled, it hears nothing.
  RoboTransformControler_KP::flymode = false;
  h->setEnabled(false);
  // The push has a vertical of 1, so a handler still listening would overwrite 0.25. The flag was
  // lowered first because in flight the axes are left alone anyway.
  rig.anim->setFloat("vertical", 0.25f);
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", push);
  EXPECT_FLOAT_EQ(rig.anim->getFloat("vertical"), 0.25f);
}

TEST(LeopardJoyStick, RunsWhileItsJoystickIsDraggedWithoutRestartingAndIdlesOnRelease) {
  HandlerRig rig;
  rig.build<LeopardJoyStick>();
  JoystickEvents::raise(JoystickEvents::Kind::Move, "playerjoystick", {0, 1});
  rig.world.frames(1);
  EXPECT_TRUE(rig.anim->isInState(0, "Base Layer.idle")) << "not its joystick";
  // Raises a move before every frame, as a held stick does, so that a handler restarting the state
  // on each move would be caught.
  for (int i = 0; i < 10; ++i) {
    JoystickEvents::raise(JoystickEvents::Kind::Move, "player2joystick", {0, 1});
    rig.world.frames(1);
  }
  EXPECT_TRUE(rig.anim->isInState(0, "Base Layer.run"));
  // The tolerance is one frame and a little more: 0.18 and 0.22 pass, while a run restarted by
  // each move would still be near 0.
  EXPECT_NEAR(rig.anim->normalizedTime(0), 0.2f, 0.021f) << "ten frames of 0.02 s, one run";
  RoboTransformControler_KP::flymode = true;
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, "player2joystick", {0, 0});
  EXPECT_TRUE(rig.anim->isInState(0, "Base Layer.run")) << "in flight nothing changes";
  RoboTransformControler_KP::flymode = false;
  JoystickEvents::raise(JoystickEvents::Kind::MoveEnd, "player2joystick", {0, 0});
  // No frame runs between the release and this check, so the change to idle has to show at once.
  EXPECT_TRUE(rig.anim->isInState(0, "Base Layer.idle"));
}

TEST(AnimationController, EachButtonFiresItsTrigger) {
  platform::test::RuntimeFixture world;
  platform::Animator* anim = nullptr;
  AnimationController* buttons = nullptr;
  world.build([&](platform::Scene& s) {
    platform::GameObject* form = s.createObject("robot");
    anim = form->addComponent<platform::Animator>(formController());
    buttons = form->addComponent<AnimationController>();
  });
  using Op = void (AnimationController::*)();
  const std::pair<const char*, Op> ops[] = {{"go", &AnimationController::go},
                                            {"back", &AnimationController::back},
                                            {"left", &AnimationController::left},
                                            {"right", &AnimationController::right}};
  for (const auto& [trigger, op] : ops) {
    SCOPED_TRACE(trigger);
    // Cleared first, so that only the call below can have set it. The trigger is then read back
    // with getBool before a frame could use it up.
    anim->resetTrigger(trigger);
    (buttons->*op)();
    EXPECT_TRUE(anim->getBool(trigger));
  }
}

TEST(RotateController, TurnsByTheDragInsideTheMiddleOfTheScreenOnly) {
  platform::test::RuntimeFixture world;
  platform::LogCapture log;
  RotateController* turner = nullptr;
  world.build([&](platform::Scene& s) {
    turner = s.createObject("turntable")->addComponent<RotateController>();
  });
  auto yaw = [&] { return turner->transform().eulerAngles().y; };
  platform::InputQueue& input = world.runtime.input();

  // Strict edges at 1280 × 720: 320 < x < 960, 180 < y < 540.
  for (Vector2 edge :
       {Vector2{320, 360}, Vector2{960, 360}, Vector2{640, 180}, Vector2{640, 540}}) {
    // Press and release get a frame each, so the component can see them separately.
    input.pointerDown(edge);
    world.frames(1);
    input.pointerMove(edge + Vector2{0, 0});
    input.pointerUp(edge);
    world.frames(1);
  }
  // An accepted press logs its x, as the press at 500 further down shows, so an empty log means
  // that none of the four edge presses was taken.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_NEAR(yaw(), 0, 1e-3f);

  // A drag from outside: nothing until it enters, then the distance from the stored point.
  input.pointerDown({100, 360});
  world.frames(1);
  input.pointerMove({200, 360});
  world.frames(1);
  EXPECT_NEAR(yaw(), 0, 1e-3f);
  input.pointerMove({330, 360});
  world.frames(1);
  // The press outside stored nothing, so startPos is still zero and the first step inside counts
  // from there: 330 pixels at 0.2 degrees each make 66 degrees.
  EXPECT_NEAR(yaw(), 330 * 0.02f * 10, 1e-2f);
  input.pointerMove({340, 360});
  world.frames(1);
  // The stored point has moved on to 330, so this step adds only 10 pixels, or 2 degrees: 66 + 2 =
  // 68.
  EXPECT_NEAR(yaw(), 68, 1e-2f);
  input.pointerUp({340, 360});
  world.frames(1);
  EXPECT_EQ(turner->startPos, Vector2(0));

  input.pointerDown({500, 300});
  world.frames(1);
  EXPECT_TRUE(log.contains(" 500"));
  // A press inside stores its own position at once, so the yaw does not jump as it does for a drag
  // that enters from outside.
  EXPECT_EQ(turner->startPos, Vector2(500, 300));
  EXPECT_NEAR(yaw(), 68, 1e-2f) << "the press itself turns nothing";
}

TEST(RotateController, WithADragAreaTurnsByTheFingerHoldingItWhileItIsShown) {
  platform::test::RuntimeFixture world;
  platform::LogCapture log;
  RotateController* turner = nullptr;
  platform::GameObject* area = nullptr;
  world.build([&](platform::Scene& s) {
    platform::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<platform::Canvas>();
    platform::RectTransform::ensure(*canvas);
    // x 400..880, y 250..470: inside the middle of a 1280 × 720 screen, not all of it.
    area = s.createObject("Touch Steer", &canvas->transform());
    platform::RectTransform::ensure(*area).anchorAt({0, 0}, {400, 250}, {480, 220});
    turner = s.createObject("turret")->addComponent<RotateController>();
    turner->dragArea = area->addComponent<platform::Button>();
  });
  auto yaw = [&] { return turner->transform().eulerAngles().y; };
  platform::InputQueue& input = world.runtime.input();
  // Presses at the first point, moves through the others with a frame for each, and releases at
  // the last. The path needs at least one point, since the first is read unchecked.
  auto drag = [&](std::initializer_list<Vector2> path) {
    input.pointerDown(*path.begin());
    world.frames(1);
    for (auto p = path.begin() + 1; p != path.end(); ++p) {
      input.pointerMove(*p);
      world.frames(1);
    }
    input.pointerUp(*(path.end() - 1));
    world.frames(1);
  };

  // Pressed on the area, the finger turns it wherever it goes in the middle of the screen.
  drag({{500, 300}, {520, 300}, {900, 300}});
  EXPECT_TRUE(log.contains(" 500"));
  // 900 lies beyond the area's right edge at 880 but within the middle's 960, so the last 380
  // pixels count too: 400 × 0.2 = 80 degrees.
  EXPECT_NEAR(yaw(), (20 + 380) * 0.02f * 10, 1e-2f);
  EXPECT_EQ(turner->startPos, Vector2(0));
  // Pressed in the middle off the area, it turns nothing.
  drag({{350, 360}, {450, 360}});
  // 350 is in the middle of the screen but left of the area, which begins at 400. The move to 450
  // then enters the area, yet only where the press landed matters.
  EXPECT_FALSE(log.contains(" 350"));
  EXPECT_NEAR(yaw(), 80, 1e-2f);

  // Hidden mid-drag: the drag ends there; hidden, the area takes no press.
  input.pointerDown({500, 300});
  world.frames(1);
  input.pointerMove({510, 300});
  world.frames(1);
  // 10 pixels add 2 degrees to the 80, which proves that the drag is live before the area is
  // hidden.
  EXPECT_NEAR(yaw(), 82, 1e-2f);
  area->setActive(false);
  world.frames(1);
  // One frame after hiding, the stored point is already cleared, though the finger is still down.
  EXPECT_EQ(turner->startPos, Vector2(0));
  input.pointerMove({600, 300});
  world.frames(1);
  input.pointerUp({600, 300});
  world.frames(1);
  drag({{500, 300}, {700, 300}});
  // Had either been followed, the 90 pixels moved after hiding would have added at least 18
  // degrees, and the 200 of the new drag 40.
  EXPECT_NEAR(yaw(), 82, 1e-2f);
}

}  // namespace
}  // namespace player
