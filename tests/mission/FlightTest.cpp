// Flight: take-off lifts the current form for two seconds, then it cruises and answers the
// joystick; landing, a change or a newer take-off ends what an earlier take-off scheduled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/PlaneControler.h"
#include "tests/mission/FormRig.h"

namespace gametest {
namespace {

using platform::Vector3;
using Effect = packages::JoystickMover::VerticalEffect;
using Axis = packages::JoystickMover::VerticalAxis;

constexpr int kRobot = 0, kLeopard = 1, kBike = 2, kPlane = 4;
// One frame at 60 frames a second, so 120 frames are the 2 s of the climb and 180 frames add one
// second of cruise.
constexpr float k60 = 1.0f / 60;

class FlightTest : public FormTest {
 protected:
  // The form in `slot` current, standing at the origin facing +Z, then the fly button.
  void takeOff(int slot) {
    // The level is started again on each call, so a test may take off several times, in a loop or
    // one form after another.
    startForms(5);
    makeCurrent(slot);
    form(slot)->transform().setPosition({0, 0, 0});
    // Standing at the origin and facing +Z, the form's position is its displacement since
    // take-off: the climb reads in y and the forward drift in z.
    form(slot)->transform().setEulerAngles({0, 0, 0});
    rig.controller->onflymode(true);
  }
  Vector3 at(int slot) const { return form(slot)->transform().position(); }
};

TEST_F(FlightTest, FormsClimbAndDriftByTheirStepsPerFrame) {
  struct Case {
    int slot;
    int frames;
    Vector3 expected;
  };
  // The movers step per frame. The plane rises 0.2 and drifts 1 a frame: 120 × 0.2 = 24 and 120 ×
  // 1 = 120. After 180 frames the height is still 24, because the climb has ended, while z has
  // gone on to 180. The robot's single frame gives 0.5 up and 0.001 forward; the leopard's ten
  // give 10 × 0.2 and 10 × 0.8.
  for (Case c : {Case{kPlane, 120, {0, 24, 120}}, Case{kPlane, 180, {0, 24, 180}},
                 Case{kRobot, 1, {0, 0.5f, 0.001f}}, Case{kLeopard, 10, {0, 2, 8}}}) {
    SCOPED_TRACE(std::to_string(c.slot) + " after " + std::to_string(c.frames) + " frames");
    takeOff(c.slot);
    for (int i = 0; i < c.frames; ++i) frame(k60);
    // The 0.21 allows one climb step of 0.2 more or less, plus rounding. The drift has no such
    // allowance: its tolerance at 120 frames is 0.12, far below one step.
    EXPECT_NEAR(at(c.slot).y, c.expected.y, 0.21f) << "the climb lasts 2 s, a frame either way";
    EXPECT_NEAR(at(c.slot).z, c.expected.z, 1e-3f * static_cast<float>(c.frames));
  }
}

TEST_F(FlightTest, TheEndOfTheClimbSwitchesTheJoystickToUpAndDownAndShowsTheControls) {
  takeOff(kPlane);
  EXPECT_TRUE(RoboTransformControler_KP::flymode);
  EXPECT_FALSE(rig.fly->activeSelf());
  EXPECT_TRUE(rig.land->activeSelf());
  EXPECT_FALSE(rig.controls->activeSelf());
  run(2.1f);
  EXPECT_EQ(mover->verticalEffect, Effect::World);
  EXPECT_EQ(mover->verticalAxis, Axis::Y);
  EXPECT_TRUE(rig.controls->activeSelf());
  EXPECT_TRUE(player::PlaneControler::plane_trans_check);
  EXPECT_FALSE(player::PlaneControler::plane_trans_up_check);

  rig.controller->off_playertranslate();  // hovering
  // The plane would otherwise keep drifting by 1 a frame after the climb, so an unchanged z over a
  // second shows that the hover holds it.
  const Vector3 hover = at(kPlane);
  run(1);
  EXPECT_NEAR(at(kPlane).z, hover.z, 1e-4f);

  rig.controller->onflymode(false);
  EXPECT_TRUE(rig.fly->activeSelf());
  EXPECT_FALSE(rig.land->activeSelf());
  EXPECT_EQ(mover->verticalEffect, Effect::OwnFrame);
  EXPECT_EQ(mover->verticalAxis, Axis::Z);
}

TEST_F(FlightTest, AnEndedFlightsPendingClimbEndChangesNothing) {
  // Landed after 1 s: the leopard's landing hid the joystick, and it stays hidden.
  takeOff(kLeopard);
  // 1 s of climb and 1.5 s on the ground make 2.5 s, which is past the moment the climb would have
  // ended. Had that end still run, the vertical effect would now be World.
  run(1);
  rig.controller->onflymode(false);
  run(1.5f);
  EXPECT_FALSE(rig.controller->p_joystick->activeSelf());
  EXPECT_EQ(mover->verticalEffect, Effect::OwnFrame);

  // Landed and up again: the first take-off's call does not end the second one's climb.
  takeOff(kPlane);
  run(0.5f);
  rig.controller->onflymode(false);
  rig.controller->onflymode(true);
  // The checks fall between the two scheduled ends. The second take-off comes 0.5 s after the
  // first, so 1.6 s later only the first one's 2 s are over; another 0.5 s passes the second one's
  // too.
  run(1.6f);
  EXPECT_TRUE(player::PlaneControler::plane_trans_up_check) << "2.1 s after the first take-off";
  run(0.5f);
  EXPECT_FALSE(player::PlaneControler::plane_trans_up_check) << "2.1 s after the second";
}

TEST_F(FlightTest, TheLeopardsVehicleLetsGoInFlightAndDrivesAgainAfterLanding) {
  takeOff(kLeopard);
  EXPECT_FALSE(vehicle(kLeopard)->enabled());
  EXPECT_TRUE(vehicle(kBike)->enabled()) << "only the vehicle that takes off";
  // Three seconds take the leopard beyond the climb, so this landing starts from the cruise.
  run(3);
  rig.controller->onflymode(false);
  EXPECT_TRUE(vehicle(kLeopard)->enabled());
  EXPECT_TRUE(rig.controller->playercanvas[0]->activeSelf());
}

TEST_F(FlightTest, ResumingShowsTheDrivingPanelOnlyForTheLeopardOnTheGround) {
  struct Case {
    int slot;
    bool flying;
    bool panel;
  };
  for (Case c : {Case{kLeopard, false, true}, Case{kLeopard, true, false},
                 Case{kRobot, false, false}, Case{kPlane, false, false}}) {
    SCOPED_TRACE(std::to_string(c.slot) + (c.flying ? " flying" : " on the ground"));
    startForms(5);
    makeCurrent(c.slot);
    if (c.flying) rig.controller->onflymode(true);
    // Hidden after the take-off and right before the call, so a panel that shows can only come
    // from reshowDrivingPanel.
    rig.controller->playercanvas[0]->setActive(false);
    rig.controller->reshowDrivingPanel();
    EXPECT_EQ(rig.controller->playercanvas[0]->activeSelf(), c.panel);
    // `flymode` belongs to the class and not to one controller, so each case ends by landing
    // before the next one starts.
    rig.controller->onflymode(false);
  }
}

TEST_F(FlightTest, AChangeInFlightLandsFirst) {
  takeOff(kPlane);
  // Half a second in, the plane is still climbing. The flags are read straight after the request
  // with no frame between, so the landing has to happen inside the call.
  run(0.5f);
  rig.controller->start_transformationto_Obj("robot");
  EXPECT_FALSE(RoboTransformControler_KP::flymode);
  EXPECT_TRUE(rig.fly->activeSelf());
  EXPECT_FALSE(player::PlaneControler::plane_trans_check);
  EXPECT_FALSE(player::PlaneControler::plane_trans_up_check);
}

TEST_F(FlightTest, NothingFliesWhileTheGameIsFrozen) {
  takeOff(kPlane);
  frame(k60);
  const Vector3 before = at(kPlane);
  platform::Time::timeScale = 0;
  // Thirty frames of climb would move the plane 6 up and 30 forward; the comparison below is exact
  // and allows no movement.
  for (int i = 0; i < 30; ++i) frame(k60);
  // The time scale is static, so it is put back before the test ends.
  platform::Time::timeScale = 1;
  EXPECT_EQ(at(kPlane), before);
}

TEST_F(FlightTest, TheTiltFollowsTheJoystickAndKeepsTheYaw) {
  takeOff(kPlane);
  // A real stick on the joystick object, driven by W and D: both axes at √½.
  platform::GameObject* canvas = rig.camera->scene().createObject("Canvas");
  canvas->addComponent<platform::Canvas>();
  platform::RectTransform::ensure(*canvas);
  platform::GameObject* stickObject =
      &packages::OnScreenJoystick::create(rig.camera->scene(), &canvas->transform(), "Stick",
                                          {0, 0}, {60, 60}, 210)
           ->gameObject();
  rig.controller->p_joystick = stickObject;
  // With the stick at rest the pitch of 10 and the roll of 20 must go to zero while the yaw of 40
  // stays.
  form(kPlane)->transform().setEulerAngles({10, 40, 20});

  frame(k60);
  Vector3 tilt = form(kPlane)->transform().localEulerAngles();
  EXPECT_NEAR(tilt.x, 0, 1e-3f);
  EXPECT_NEAR(tilt.y, 40, 1e-3f);
  EXPECT_NEAR(tilt.z, 0, 1e-3f);

  runtime.input().key(platform::Key::W, true);
  runtime.input().key(platform::Key::D, true);
  frame(k60);
  frame(k60);
  const float push = std::sqrt(0.5f);
  // Fatal, because the tilts expected below are worked out from this deflection.
  ASSERT_NEAR(stickObject->getComponent<packages::OnScreenJoystick>()->axes().x, push, 1e-4f);
  tilt = form(kPlane)->transform().localEulerAngles();
  // Euler angles read from 0 to 360, so a negative tilt appears as 360 minus its size. With push ≈
  // 0.7071 the pitch is 360 - 21.21 = 338.79 and the roll 360 - 31.82 = 328.18.
  EXPECT_NEAR(tilt.x, 360 - 30 * push, 1e-2f);
  EXPECT_NEAR(tilt.z, 360 - 45 * push, 1e-2f);
  EXPECT_NEAR(tilt.y, 40, 1e-2f);
}

}  // namespace
}  // namespace gametest
