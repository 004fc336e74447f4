// Form changes: which requests start a change, and what each change leaves when it ends: the
// form, where it stands and faces, the camera, the joystick, the panels and the sounds, and the
// old form frozen while the change plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "packages/minimap/Minimap.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/FormTable.h"
#include "tests/mission/FormRig.h"

namespace gametest {
namespace {

using platform::Vector3;
using Effect = packages::JoystickMover::VerticalEffect;

constexpr int kRobot = 0, kLeopard = 1, kBike = 2, kHelicopter = 3, kPlane = 4;
// Twenty frames a second: the times in these tests are resolved to 0.05 s, and margins of 0.1 s
// are two frames.
constexpr float kDt = 0.05f;

TEST_F(FormTest, RequestsThatChangeNothingOrReplay) {
  struct Case {
    int level;
    int from;
    const char* request;
    bool changes;
    bool notice;
    bool logged;  // the refusal of an unknown name
  };
  // At level 4 the plane and the helicopter are refused with the notice; level 5 and level -1
  // allow them. Asking for the robot as the robot, or the bike as the bike, is ignored silently,
  // yet "car" asked for as the leopard does play a change. An unknown name only logs.
  const Case cases[] = {
      {4, kRobot, "plane", false, true, false},  {4, kLeopard, "helicopter", false, true, false},
      {5, kRobot, "plane", true, false, false},  {-1, kRobot, "helicopter", true, false, false},
      {5, kRobot, "robot", false, false, false}, {5, kBike, "bike", false, false, false},
      {5, kLeopard, "car", true, false, false},  {5, kRobot, "boat", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " at level " + std::to_string(c.level));
    startForms(c.level);
    makeCurrent(c.from);
    // Log and sounds start empty in each case, so the checks below see just what this request
    // causes.
    log.clear();
    audio.clear();
    rig.controller->start_transformationto_Obj(c.request);
    frame(kDt);
    EXPECT_EQ(rig.controller->UnlockHeliplane_text->activeSelf(), c.notice);
    if (!c.changes) {
      EXPECT_TRUE(form(c.from)->activeSelf());
    }
    // The controller logs an accepted request as one run-together line, such as "nextplanecurr"
    // followed by the current form's object name.
    const std::string line = std::string("next") + c.request + "curr" + form(c.from)->name();
    EXPECT_EQ(log.contains(line), c.changes);
    EXPECT_EQ(log.contains("no form \"boat\" to change into"), c.logged);
    // Four seconds outlast both the 2 s notice and the longest change, 3.5 s.
    run(4);
    EXPECT_FALSE(rig.controller->UnlockHeliplane_text->activeSelf()) << "the notice lasts 2 s";
    // Only an accepted request is looked up in the form table; after a refusal the form the case
    // began with must still be current.
    const int slot = c.changes ? player::slotOf(c.request) : c.from;
    EXPECT_EQ(rig.controller->current_obj, form(slot));
    EXPECT_TRUE(form(slot)->activeSelf());
    // About 4 s after the request a single sound has played even when the robot changes; its other
    // two come later, within the 7 s that the next test waits.
    EXPECT_EQ(changeSounds(), c.changes ? 1 : 0);
  }
}

TEST_F(FormTest, EachChangeEndsWithTheFormItsCameraJoystickAndPanels) {
  struct Case {
    int from, to;
    float seconds;  // from the request to the new form shown
    float raise;    // above where the old form stood
    float effectRaise;
    float distance, height;
    bool joystick;
    float speed;  // the joystick's vertical speed afterwards (7 before)
    bool drivePanel, bikePanel, touch;
    int sounds;         // within 7 s
    bool oldKinematic;  // the old form frozen in place while the change plays
  };
  // Leaving the robot takes 2.55 s, with the effect 8 above the old form; leaving another form
  // takes 3.5 s, with the effect 2 above and the old body frozen. The raise and the camera's
  // distance and height go with the new form alone: the plane has 34, 15 and 5 from the robot and
  // the bike alike. The joystick speed depends on both ends, as the plane keeps 7 after the robot
  // but gets 50 after the bike.
  const Case cases[] = {
      {kRobot, kLeopard, 2.55f, 0, 8, 9.37f, 3.7f, false, 7, true, false, false, 3, false},
      {kRobot, kBike, 2.55f, 0, 8, 9, 4, false, 7, false, true, false, 3, false},
      {kRobot, kHelicopter, 2.55f, 24, 8, 45.34f, 10.34f, true, 7, false, false, false, 3, false},
      {kRobot, kPlane, 2.55f, 34, 8, 15, 5, true, 7, false, false, false, 3, false},
      {kLeopard, kRobot, 3.5f, 2, 2, 11, 5, true, 10, false, false, true, 1, true},
      {kBike, kRobot, 3.5f, 2, 2, 11, 5, true, 10, false, false, true, 1, true},
      {kPlane, kRobot, 3.5f, 2, 2, 11, 5, true, 10, false, false, true, 1, true},
      {kBike, kPlane, 3.5f, 34, 2, 15, 5, true, 50, false, false, false, 1, true},
      {kPlane, kLeopard, 3.5f, 0, 2, 9.37f, 3.7f, false, 7, true, false, true, 1, true},
  };
  // No coordinate is zero, so a form placed at the origin instead of where the old one stood would
  // fail.
  const Vector3 stand{12, 3, -4};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    startForms(5);
    makeCurrent(c.from);
    RoboTransformControler_KP* k = rig.controller;
    form(c.from)->transform().setPosition(stand);
    form(c.from)->transform().setEulerAngles({0, 70, 0});
    k->touchjugaar->setActive(false);
    k->p_joystick->setActive(c.from == kRobot);
    // These values are set apart from what a change writes: a speed of 7 afterwards means it was
    // left alone, and World must have turned into OwnFrame wherever the joystick shows. The panels
    // and the bike's input start off for the same reason.
    mover->verticalSpeed = 7;
    mover->verticalEffect = Effect::World;
    for (auto* panel : k->playercanvas) panel->setActive(false);
    vehicle(kBike)->setControlInput(false);
    // Bodies without gravity, so that nothing falls: the new form frozen, as a change away from
    // it leaves it, the old one free.
    platform::Rigidbody* bodies[2] = {};
    for (int i : {0, 1}) {
      bodies[i] = form(i == 0 ? c.from : c.to)->addComponent<platform::Rigidbody>();
      bodies[i]->setUseGravity(false);
      bodies[i]->setKinematic(i == 1);
    }
    audio.clear();

    k->start_transformationto_Obj(std::string(player::kFormTable[static_cast<size_t>(c.to)].name));
    EXPECT_FALSE(k->p_joystick->activeSelf()) << "hidden while the change plays";
    EXPECT_FALSE(rig.controls->activeSelf()) << "the controls are cleared";
    EXPECT_EQ(rig.follow->targetTransform(), &k->playercams[1]->transform());
    // 2.1 s lies inside both kinds of change, so the effect has to be showing whichever form is
    // leaving.
    run(2.1f, kDt);
    EXPECT_NEAR(k->transformeffects[0]->transform().position().y, stand.y + c.effectRaise, 1e-3);
    EXPECT_TRUE(k->transformeffects[0]->activeSelf());
    EXPECT_EQ(bodies[0]->isKinematic(), c.oldKinematic);
    // This brings the clock to 0.1 s before the expected moment, and the 0.2 s that follow to 0.1
    // s after it. For 2.55 s the form must be hidden at 2.45 s and shown at 2.65 s.
    run(c.seconds - 2.2f, kDt);
    EXPECT_FALSE(form(c.to)->activeSelf()) << "not yet shown";
    run(0.2f, kDt);

    platform::GameObject* now = form(c.to);
    EXPECT_EQ(k->current_obj, now);
    EXPECT_TRUE(now->activeSelf());
    EXPECT_FALSE(k->transformeffects[0]->activeSelf());
    EXPECT_EQ(form(c.from)->activeSelf(), false);
    const Vector3 at = now->transform().position();
    EXPECT_NEAR(at.y, stand.y + c.raise, 1e-3);
    EXPECT_NEAR(at.x, stand.x, 1e-3);
    EXPECT_NEAR(now->transform().eulerAngles().y, 70, 1e-2) << "faces the way the old form did";
    EXPECT_FALSE(bodies[1]->isKinematic()) << "the new form moves freely";
    // The robot is followed through a camera anchor of its own, the other forms directly.
    const platform::GameObject* anchor = c.to == kRobot ? k->playercams[0] : now;
    EXPECT_EQ(rig.follow->targetTransform(), &anchor->transform());
    EXPECT_FLOAT_EQ(rig.follow->distance, c.distance);
    EXPECT_FLOAT_EQ(rig.follow->height, c.height);
    EXPECT_EQ(k->p_joystick->activeSelf(), c.joystick);
    EXPECT_FLOAT_EQ(mover->verticalSpeed, c.speed);
    // The effect is checked only where the joystick comes back into view.
    if (c.joystick) {
      EXPECT_EQ(mover->verticalEffect, Effect::OwnFrame);
    }
    EXPECT_EQ(k->playercanvas[0]->activeSelf(), c.drivePanel);
    EXPECT_EQ(k->playercanvas[1]->activeSelf(), c.bikePanel);
    EXPECT_EQ(k->touchjugaar->activeSelf(), c.touch);
    EXPECT_TRUE(rig.controls->activeSelf()) << "the controls come back";
    EXPECT_EQ(k->Mapplayer->getComponent<packages::Minimap>()->followedTransform(),
              &now->transform());
    EXPECT_EQ(vehicle(kBike)->controlInput(), c.to == kBike) << "a bike that arrives is driven";
    // The runs add up to 7.1 s after the request, whatever the length of the change, so the late
    // sounds of a change from the robot are counted too.
    run(7 - c.seconds, kDt);
    EXPECT_EQ(changeSounds(), c.sounds);
  }
}

TEST_F(FormTest, TheRobotBecomesTheLeopardTwoSecondsIntoTheLevel) {
  startForms(0, true);
  // The automatic request is due at 2 s: 1.95 s is just before it and 2.05 s just after.
  run(1.95f, kDt);
  EXPECT_EQ(rig.controller->current_obj, form(kRobot));
  run(0.1f, kDt);
  EXPECT_TRUE(rig.controller->Animrobot->activeSelf()) << "the animated robot plays the change";
  EXPECT_FALSE(form(kRobot)->activeSelf());
  // The clock now stands at 4.65 s, which is 0.1 s past the 2 s wait plus the 2.55 s a change from
  // the robot to the leopard takes.
  run(2.6f, kDt);
  EXPECT_EQ(rig.controller->current_obj, form(kLeopard));
  EXPECT_TRUE(form(kLeopard)->activeSelf());
  EXPECT_FALSE(rig.controller->Animrobot->activeSelf());
}

}  // namespace
}  // namespace gametest
