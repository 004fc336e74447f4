/*
 * Runs the player's side of a mission: level setup, changes of form, flight, firing and the kill
 * count that wins. start places the first form and later asks for the leopard;
 * start_transformationto_Obj checks each request and sends it down one of two paths, one for
 * leaving the robot and one for leaving any other known form. Both save the pose, hide the
 * controls, wait in a sequence and end in finishChange, with current_obj and the saved pose
 * carrying the state between the steps. onflymode switches flight on and off for the current form,
 * and each shot schedules updatecarhittext, which opens the success dialog once the target is
 * reached.
 */
#include "mission/RoboTransformControler_KP.h"

#include <iterator>
#include <string>
#include <string_view>

#include "mission/GameDialogs.h"
#include "packages/bikecamera/BikeCamera.h"
#include "packages/joystick/JoystickMover.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "packages/minimap/Minimap.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/FlightMover.h"
#include "player/FormTable.h"
#include "player/SmoothFollow.h"
#include "player/Tranformationplayer.h"
#include "state/GlobalScripts.h"
#include "state/SceneRefs.h"
#include "weapons/Rocketbombing.h"

namespace {

struct LevelEntry {
  int32_t target;
  const char* statement;  // null: the scene's text stays
};

// Kill target and statement by level index; indices 5 to 9 have a target but no content.
constexpr LevelEntry kLevelTable[] = {
    {2, "敌人向我们发动了攻击，你是我们唯一的希望…使用你的机器人力量来打败敌人"},
    {3, "恭喜你解锁了机器人能力…使用这个能力摧毁敌人"},
    {3, "现在你有了快速汽车(装备火炮)的能力，攻击并摧毁敌人的坦克"},
    {4, "你已经解锁了所有能力，明智利用自身能力击败所有敌方机器人吧"},
    {3, "解决最先进的AI机械机器人并阻止敌人的入侵"},
    {20, nullptr},
    {25, nullptr},
    {30, nullptr},
    {35, nullptr},
    {40, nullptr},
};
// Taken from the table, so the range check in levelselection follows when rows are added.
constexpr int kLevelCount = static_cast<int>(std::size(kLevelTable));
// Rows below this index have a statement and scene objects; checkSetup asks for Levels, Playerpos
// and targets by the same number.
constexpr int kLevelsWithContent = 5;
constexpr float kRefreshDelay = 6;  // seconds from a shot to the kill refresh it schedules

void setText(platform::Text* text, std::string_view value) {
  if (text) text->setText(value);
}

// Looked up afresh on each call and possibly null, as is follow below, so callers test the result.
GameDialogs* dialogs() { return state::componentOnTagged<GameDialogs>("MainCamera"); }

player::SmoothFollow* follow() {
  return state::componentOnTagged<player::SmoothFollow>("MainCamera");
}

// Points the follow camera at `anchor` from `distance` behind and `height` above.
void pointCamera(platform::GameObject* anchor, float distance, float height) {
  // A missing anchor is passed on as a null target instead of being skipped, so the distance and
  // height still reach CameraSwitch.
  if (player::SmoothFollow* f = follow())
    f->CameraSwitch(anchor ? &anchor->transform() : nullptr, distance, height);
}

void setKinematic(platform::GameObject* form, bool kinematic) {
  if (auto* body = form ? form->getComponent<platform::Rigidbody>() : nullptr)
    body->setKinematic(kinematic);
}

platform::Vector3 raised(float height) { return {0, height, 0}; }

// The slot of a form object, -1 for none.
int slotOfForm(const platform::GameObject* form) {
  // A form is recognised by its object's name, so renaming a form in the scene cuts it off from
  // its slot and everything chosen by slot.
  return form ? player::slotOf(form->name()) : -1;
}

packages::VehicleController* vehicleOf(platform::GameObject* form) {
  return form ? form->getComponent<packages::VehicleController>() : nullptr;
}

// A bike that arrives is driven at once: its vehicle controller takes its joystick again.
void giveBikeControl(int slot, platform::GameObject* form) {
  if (slot != player::kBikeSlot) return;
  if (packages::VehicleController* v = vehicleOf(form)) v->setControlInput(true);
}

}  // namespace

void RoboTransformControler_KP::start() {
  // Goes through the ordinary request path, and late enough for levelselection to have put the
  // first form at the level's start, which the change then saves as its pose.
  Invoke(&RoboTransformControler_KP::Transformmaton, 2);
  Show1();
  Show2();
  // levelselection leaves the target untouched for an index outside the table, and settext prints
  // it, so it needs a value first.
  totalcarhit = 0;
  carshitcount = 0;
  flymode = false;
  // Must be set before levelselection, which moves current_obj to the level's start position.
  current_obj = state::element(players, 0);
  state::setActive(state::element(flyuibtns, 1), false);
  platform::Log::line("Currlevelindex" + std::to_string(GlobalScripts::CurrLevelIndex));
  levelselection();
  settext();
  StartSequence(&RoboTransformControler_KP::MissionStatement);
  Invoke(&RoboTransformControler_KP::offplayerrcccanvas, 1);
}

void RoboTransformControler_KP::update() {
  if (flymode) tiltFromJoystick();
  // Keeps an overshoot from standing: with a target of 3, a count of 4 becomes 3.
  if (carshitcount >= totalcarhit) carshitcount = totalcarhit;
}

void RoboTransformControler_KP::levelselection() {
  const int i = GlobalScripts::CurrLevelIndex;
  if (i < 0 || i >= kLevelCount) return;  // the target stays 0 and nothing is activated
  const LevelEntry& level = kLevelTable[i];
  totalcarhit = level.target;
  // Also keeps the null statements of the later rows away from setText, whose string_view must not
  // be built from a null pointer.
  if (i >= kLevelsWithContent) return;

  if (i <= 2) {
    setText(statement, level.statement);
    state::setActive(state::element(targets, i), true);
    state::setActive(state::element(Levels, i), true);
  } else {
    // Levels 3 and 4 activate their root before the statement is set.
    state::setActive(state::element(Levels, i), true);
    setText(statement, level.statement);
    state::setActive(state::element(targets, i), true);
  }
  platform::GameObject* start = state::element(Playerpos, i);
  // Only the form current at the start is moved. Later forms get their place from the pose saved
  // at each change.
  if (current_obj && start) {
    current_obj->transform().setPosition(start->transform().position());
    current_obj->transform().setRotation(start->transform().rotation());
  }
}

// Needs the target from levelselection. At index 1, with a target of 3 and no kills yet, the texts
// read "Shoot 3 Droids", "Level 2" and "0/3".
void RoboTransformControler_KP::settext() {
  const int i = GlobalScripts::CurrLevelIndex;
  setText(totalstatementtext, "Shoot " + std::to_string(totalcarhit) + " Droids");
  // i + 1 in 64 bits, so that the largest index cannot overflow.
  setText(leveltext, "Level " + std::to_string(static_cast<int64_t>(i) + 1));
  setText(TotalCarstext, std::to_string(carshitcount) + "/" + std::to_string(totalcarhit));
}

platform::Sequence RoboTransformControler_KP::MissionStatement() {
  state::setActive(missionStatement, true);
  co_await platform::WaitSeconds{5};
  state::setActive(missionStatement, false);
}

void RoboTransformControler_KP::Show1() {
  if (GlobalScripts::CurrLevelIndex == 0) state::setActive(Snakebtn, true);
}

void RoboTransformControler_KP::Show2() {
  // Level 0 therefore shows both this button and Snakebtn, level 1 only this one. A negative index
  // passes the test as well.
  if (GlobalScripts::CurrLevelIndex <= 1) state::setActive(Carbtn, true);
}

void RoboTransformControler_KP::TextSnake() {
  StartSequence(&RoboTransformControler_KP::ShowText1);
}

void RoboTransformControler_KP::TextCar() { StartSequence(&RoboTransformControler_KP::ShowText2); }

platform::Sequence RoboTransformControler_KP::ShowText1() {
  state::setActive(showText1, true);
  co_await platform::WaitSeconds{2};
  state::setActive(showText1, false);
}

platform::Sequence RoboTransformControler_KP::ShowText2() {
  state::setActive(showText2, true);
  co_await platform::WaitSeconds{2};
  state::setActive(showText2, false);
}

// Brings the driving panel back only for a ground form that is not flying, since onflymode hides
// that panel during flight. The null test is needed beside the comparison: with no current form
// and an empty ground slot, the two pointers would be equal.
void RoboTransformControler_KP::reshowDrivingPanel() {
  if (flymode || !current_obj || current_obj != state::element(players, player::kGroundSlot))
    return;
  state::setActive(state::element(playercanvas, 0), true);
}

void RoboTransformControler_KP::offplayerrcccanvas() {
  state::setActive(state::element(playercanvas, 0), false);
}

platform::GameObject* RoboTransformControler_KP::getcurrent_objplayer() { return current_obj; }

// --- Form changes ----------------------------------------------------------------------------

void RoboTransformControler_KP::Transformmaton() { start_transformationto_Obj("leopard"); }

void RoboTransformControler_KP::start_transformationto_Obj(const std::string& setobj) {
  // On levels 0 to 4 a request for either aircraft only shows the unlock hint for 2 seconds; the
  // current form stays as it is.
  if ((setobj == "plane" || setobj == "helicopter") && GlobalScripts::CurrLevelIndex >= 0 &&
      GlobalScripts::CurrLevelIndex <= 4) {
    state::setActive(UnlockHeliplane_text, true);
    Invoke(&RoboTransformControler_KP::off_heliplanetext, 2);
    return;
  }
  // A name that is none of the forms, or a slot the scene left empty, would hide the current
  // form and show none: refuse it.
  const int slot = player::slotOf(setobj);
  if (slot < 0 || !state::element(players, slot)) {
    platform::Log::line("no form \"" + setobj + "\" to change into");
    return;
  }
  // Without a current form the name is empty and matches neither branch below, so the request ends
  // with no effect.
  const std::string c = current_obj ? current_obj->name() : std::string();
  if (setobj == c) return;
  if (c == "robot") {
    // Ends any flight of the old form before the change. It has to come first because landing
    // shows the controls and the joystick, which the change then hides until the new form is
    // ready.
    onflymode(false);
    platform::Log::line("next" + setobj + "curr" + c);
    Invoke(&RoboTransformControler_KP::playtransformsound, 2);
    Invoke(&RoboTransformControler_KP::playtransformsound, 5);
    Invoke(&RoboTransformControler_KP::playtransformsound, 6);
    transform_robotoobj(setobj);
    return;
  }
  if (c == "car" || c == "truck" || c == "leopard" || c == "bike" || c == "plane" ||
      c == "helicopter") {
    onflymode(false);
    platform::Log::line("next" + setobj + "curr" + c);
    // Due at 2 seconds, the moment starttransformation2 ends its first wait and shows the effects.
    Invoke(&RoboTransformControler_KP::playtransformsound, 2);
    transform_objto_obj(setobj);
  }
}

// Leaves the robot form: the robot is hidden, Animrobot takes its place to play the
// transformation, and starttransformation reveals the new form when that is over.
void RoboTransformControler_KP::transform_robotoobj(const std::string& setobj) {
  if (GameDialogs* d = dialogs()) d->ClearUI();
  // Reads the robot's pose, so it must run before current_obj is replaced below.
  savePose();
  state::setActive(p_joystick, false);
  state::setActive(current_obj, false);
  state::setActive(Animrobot, true);
  if (Animrobot) Animrobot->transform().setPosition(resetpositon);

  const int slot = player::slotOf(setobj);
  if (slot == player::kBikeSlot) state::setActive(touchjugaar, false);
  // The new form becomes current at once but stays hidden until the sequence activates it. In
  // transform_objto_obj, by contrast, current_obj remains the old form until the effects have
  // ended.
  current_obj = state::element(players, slot);
  if (current_obj) {
    current_obj->transform().setPosition(resetpositon);
    current_obj->setActive(false);
  }
  if (slot == player::kGroundSlot) platform::Log::line("hello");
  if (slot == player::kBikeSlot) state::setActive(state::element(playercanvas, 1), true);

  if (current_obj) current_obj->transform().setEulerAngles(resetrotation);
  pointCamera(state::element(playercams, 1), player::kChangeViewDistance,
              player::kChangeViewHeight);
  StartSequence(&RoboTransformControler_KP::starttransformation, setobj);
}

// Takes the name by value because the sequence goes on after its caller has returned, when a
// reference to the caller's string could dangle.
platform::Sequence RoboTransformControler_KP::starttransformation(std::string setobj) {
  co_await platform::WaitSeconds{0};
  // If Animrobot or its component is absent, the waits still run and the new form still appears,
  // about 2.5 seconds in (0 + 1 + 1.5).
  player::Tranformationplayer* show =
      Animrobot ? Animrobot->getComponent<player::Tranformationplayer>() : nullptr;
  if (show) show->play_transformation();
  co_await platform::WaitSeconds{1};
  showEffects(player::kEffectRaiseFromRobot);
  co_await platform::WaitSeconds{1.5};
  if (show) show->off_transformation();
  state::setActive(Animrobot, false);
  hideEffects();

  const int slot = player::slotOf(setobj);
  if (slot < 0) co_return;  // requests are checked before a change starts
  const player::FormEntry& form = player::kFormTable[static_cast<std::size_t>(slot)];
  state::setActive(current_obj, true);
  if (slot == player::kHelicopterSlot || slot == player::kPlaneSlot) {
    state::setActive(p_joystick, true);
    // Aircraft appear above the saved spot: a saved height of 2 and a raise of 3 give 5. Other
    // forms keep the position transform_robotoobj gave them.
    if (current_obj) current_obj->transform().setPosition(resetpositon + raised(form.raise));
  }
  pointCamera(current_obj, form.cameraDistance, form.cameraHeight);
  if (slot == player::kGroundSlot) state::setActive(state::element(playercanvas, 0), true);
  giveBikeControl(slot, current_obj);
  if (form.joystickShown) setJoystickGround();  // the speed stays as it was
  finishChange();
}

// Leaves any form but the robot: the old form stays in view, held still, until
// starttransformation2 has shown the effects and swaps it for the new one.
void RoboTransformControler_KP::transform_objto_obj(const std::string& setobj) {
  if (GameDialogs* d = dialogs()) d->ClearUI();
  savePose();
  if (platform::GameObject* robot = state::element(players, player::kRobotSlot))
    robot->transform().setPosition(resetpositon);
  state::setActive(p_joystick, false);
  state::setActive(current_obj, true);
  // Stops physics from moving the old form away from the saved pose while the change runs.
  // finishChange frees only the new form, so the old one stays kinematic while it is hidden.
  setKinematic(current_obj, true);
  // Every panel goes, whichever form is leaving; starttransformation2 shows the one listed for the
  // new form.
  for (platform::GameObject* panel : playercanvas) state::setActive(panel, false);
  // Hands the main camera to SmoothFollow, the component pointCamera steers, and switches off
  // BikeCamera on the same object so that it does not act alongside.
  if (player::SmoothFollow* f = follow()) f->setEnabled(true);
  if (auto* chase = state::componentOnTagged<packages::BikeCamera>("MainCamera"))
    chase->setEnabled(false);
  pointCamera(state::element(playercams, 1), player::kChangeViewDistance,
              player::kChangeViewHeight);
  StartSequence(&RoboTransformControler_KP::starttransformation2, setobj);
}

platform::Sequence RoboTransformControler_KP::starttransformation2(std::string setobj) {
  platform::Log::line(setobj);
  const int slot = player::slotOf(setobj);
  if (slot < 0) co_return;  // requests are checked before they start; no form left behind
  co_await platform::WaitSeconds{2};
  showEffects(player::kEffectRaiseOther);
  co_await platform::WaitSeconds{1.5};
  hideEffects();
  // Must come before current_obj is reassigned; afterwards this would hide the new form and leave
  // the old one standing.
  state::setActive(current_obj, false);

  const player::FormEntry& form = player::kFormTable[static_cast<std::size_t>(slot)];
  current_obj = state::element(players, slot);
  if (slot == player::kBikeSlot && current_obj) platform::Log::line(current_obj->name());
  // The ground and robot forms show touchjugaar and the bike hides it; for the remaining forms it
  // stays as it was.
  if (slot == player::kGroundSlot || slot == player::kRobotSlot)
    state::setActive(touchjugaar, true);
  if (slot == player::kBikeSlot) state::setActive(touchjugaar, false);
  if (current_obj) {
    // Placed before it is activated, so the form does not come up where it was last left. The
    // raise from the form table is added afterwards.
    current_obj->transform().setPosition(resetpositon);
    current_obj->setActive(true);
    current_obj->transform().setPosition(resetpositon + raised(form.raise));
  }
  if (form.joystickShown) state::setActive(p_joystick, true);
  state::setActive(state::element(playercanvas, form.panel), true);
  // Forms marked RobotAnchor are viewed through the first entry of playercams; the others are
  // followed directly.
  pointCamera(form.anchor == player::CameraAnchor::RobotAnchor ? state::element(playercams, 0)
                                                               : current_obj,
              form.cameraDistance, form.cameraHeight);
  giveBikeControl(slot, current_obj);
  if (form.joystickShown) {
    // Only this path sets the speed from the form table; a change out of the robot keeps the speed
    // already in the mover.
    if (packages::JoystickMover* mover = joystickMover()) mover->verticalSpeed = form.joystickSpeed;
    setJoystickGround();
  }
  if (current_obj) current_obj->transform().setEulerAngles(resetrotation);
  finishChange();
}

void RoboTransformControler_KP::playtransformsound() {
  if (audio && transformsound) audio->playOneShot(transformsound);
}

void RoboTransformControler_KP::off_heliplanetext() {
  state::setActive(UnlockHeliplane_text, false);
}

// Both changes call this while current_obj is still the old form. The effects and the new form are
// then placed from these values, not from wherever the old form is by that time. With no current
// form the previous pose is kept.
void RoboTransformControler_KP::savePose() {
  if (!current_obj) return;
  resetpositon = current_obj->transform().position();
  resetrotation = current_obj->transform().eulerAngles();
}

void RoboTransformControler_KP::showEffects(float raise) {
  for (platform::GameObject* effect : transformeffects) {
    if (!effect) continue;
    effect->transform().setPosition(resetpositon + raised(raise));
    effect->setActive(true);
  }
}

void RoboTransformControler_KP::hideEffects() {
  for (platform::GameObject* effect : transformeffects) state::setActive(effect, false);
}

// The last steps of both changes: the new form moves freely and the controls come back.
void RoboTransformControler_KP::finishChange() {
  setKinematic(current_obj, false);
  // The map would otherwise go on following the form that has just been hidden.
  if (auto* map = Mapplayer ? Mapplayer->getComponent<packages::Minimap>() : nullptr)
    map->setFollowedTransform(current_obj ? &current_obj->transform() : nullptr);
  // Ends the hiding that began with ClearUI at the start of the change.
  if (GameDialogs* d = dialogs()) d->ShowUI();
}

packages::JoystickMover* RoboTransformControler_KP::joystickMover() const {
  return p_joystick ? p_joystick->getComponent<packages::JoystickMover>() : nullptr;
}

void RoboTransformControler_KP::setJoystickGround() {
  if (packages::JoystickMover* mover = joystickMover()) {
    mover->verticalEffect = packages::JoystickMover::VerticalEffect::OwnFrame;
    mover->verticalAxis = packages::JoystickMover::VerticalAxis::Z;
  }
}

// Selected only when a climb has ended, in off_playeruptranslate; until then the mover keeps its
// earlier mapping. Landing returns to setJoystickGround for forms other than the bike and the
// ground vehicle, whose joystick is hidden instead.
void RoboTransformControler_KP::setJoystickFlight() {
  if (packages::JoystickMover* mover = joystickMover()) {
    mover->verticalEffect = packages::JoystickMover::VerticalEffect::World;
    mover->verticalAxis = packages::JoystickMover::VerticalAxis::Y;
  }
}

// --- Flight ----------------------------------------------------------------------------------

void RoboTransformControler_KP::onflymode(bool flybool) {
  // start_transformationto_Obj calls this with false before every change, flying or not, so the
  // landing half must also suit a form that never left the ground.
  flymode = flybool;
  const int slot = slotOfForm(current_obj);
  auto* body = current_obj ? current_obj->getComponent<platform::Rigidbody>() : nullptr;
  if (flybool) {
    // Clears the flags of all forms, so it has to run before setFlightFlags marks the current one.
    off_alltranslate();
    if (GameDialogs* d = dialogs()) d->ClearUI();
    state::setActive(p_joystick, true);
    state::setActive(state::element(flyuibtns, 0), false);
    state::setActive(state::element(flyuibtns, 1), true);
    if (body) {
      // Without this the form would sink while it flies; landing turns gravity on again.
      body->setUseGravity(false);
      body->setKinematic(false);
    }
    if (player::SmoothFollow* f = follow()) f->setEnabled(true);
    // A form with an unknown name gets no flight flags and no climb timer. Leaving before the
    // take-off is counted keeps the counter equal to the number of calls scheduled below.
    if (slot < 0) return;
    if (slot == player::kBikeSlot) {
      state::setActive(state::element(playercanvas, 1), false);
      platform::Log::line("abc");
    } else if (slot == player::kGroundSlot) {
      state::setActive(state::element(playercanvas, 0), false);
      if (packages::VehicleController* v = vehicleOf(current_obj)) v->setEnabled(false);
    }
    player::setFlightFlags(slot, true, true);
    // Numbers the flight so that its own delayed call can be told from older ones. Take off at 0
    // s, land at 1 s and take off again at 1.5 s: the call at 2 s counts 1 against flight 2 and is
    // ignored, and the call at 3.5 s counts 2 and ends the climb.
    liftingFlight_ = ++takeoffs_;
    Invoke(&RoboTransformControler_KP::off_playeruptranslate, 2);
    if (slot == player::kBikeSlot) pointCamera(current_obj, 27, 8);
    if (slot == player::kGroundSlot) pointCamera(current_obj, 27, 6);
    return;
  }

  liftingFlight_ = 0;  // a pending end of the climb belongs to a flight that is over
  state::setActive(state::element(flyuibtns, 0), true);
  state::setActive(state::element(flyuibtns, 1), false);
  off_alltranslate();
  if (GameDialogs* d = dialogs()) d->ShowUI();
  // Shown for every form first; the bike and ground branches below hide it again and show their
  // own panels.
  state::setActive(p_joystick, true);
  if (body) {
    body->setUseGravity(true);
    body->setKinematic(false);
  }
  if (slot == player::kBikeSlot) {
    state::setActive(state::element(playercanvas, 1), true);
    state::setActive(touchjugaar, false);
    state::setActive(p_joystick, false);
    pointCamera(current_obj, 9.37f, 3.7f);
  } else if (slot == player::kGroundSlot) {
    state::setActive(state::element(playercanvas, 0), true);
    state::setActive(p_joystick, false);
    state::setActive(touchjugaar, true);
    pointCamera(current_obj, 9.37f, 3.7f);
    // Else the vehicle that took off could never be driven again.
    if (packages::VehicleController* v = vehicleOf(current_obj)) v->setEnabled(true);
  } else if (slot >= 0) {
    setJoystickGround();
  }
}

void RoboTransformControler_KP::off_alltranslate() { player::clearAllFlightFlags(); }

void RoboTransformControler_KP::off_playeruptranslate() {
  // Calls come in take-off order (each 2 s after its own); only the newest flight's call acts,
  // and none once that flight has landed or changed form.
  const bool current = ++endedClimbs_ == liftingFlight_;
  // The count above must rise even for a call that is ignored here, or later calls would no longer
  // match their take-offs.
  if (!current || !flymode) return;
  // Only the climb ends; forward flight goes on until off_playertranslate or a landing clears its
  // flag.
  player::clearClimbFlag(slotOfForm(current_obj));
  state::setActive(p_joystick, true);
  setJoystickFlight();
  if (GameDialogs* d = dialogs()) d->ShowUI();
}

void RoboTransformControler_KP::off_playertranslate() {
  player::clearForwardFlag(slotOfForm(current_obj));
}

void RoboTransformControler_KP::tiltFromJoystick() {
  if (!current_obj) return;
  const auto* stick = p_joystick ? p_joystick->getComponent<packages::OnScreenJoystick>() : nullptr;
  // Without a stick the axes read as zero, which levels the form instead of leaving it tilted.
  const platform::Vector2 axes = stick ? stick->axes() : platform::Vector2(0);
  platform::Transform& t = current_obj->transform();
  // Pitch and roll are set outright from the stick and the heading is kept. Axes of x = 1 and y =
  // 0.5 give a pitch of -15 and a roll of -45 degrees, and a released stick gives 0 for both.
  t.setLocalEulerAngles({axes.y * -30, t.localEulerAngles().y, axes.x * -45});
}

// --- Firing and the kill refresh ------------------------------------------------------------

void RoboTransformControler_KP::onfire() {
  // Each form carries its own launcher on a child with this name, so the search starts again from
  // the current form at every shot.
  platform::Transform* nozzle =
      current_obj ? current_obj->transform().find("rocketnozzle") : nullptr;
  auto* launcher = nozzle ? nozzle->gameObject().getComponent<Rocketbombing>() : nullptr;
  if (!launcher) return;  // a form that cannot fire: no animation and no refresh either
  launcher->onfirerocket();
  if (current_obj->name() == "robot") {
    if (auto* animator = current_obj->getComponent<platform::Animator>())
      animator->setTrigger("fireplay");
  }
  // Every shot queues a refresh of its own, so after the winning kill more than one may find the
  // target reached; Dia_Success lets only the first through.
  Invoke(&RoboTransformControler_KP::updatecarhittext, kRefreshDelay);
}

// Launches nothing itself; it only schedules the same delayed refresh that onfire does.
void RoboTransformControler_KP::onfirewithweaponsystem() {
  Invoke(&RoboTransformControler_KP::updatecarhittext, kRefreshDelay);
}

void RoboTransformControler_KP::updatecarhittext() {
  // The same cap as every frame's: a kill counted after this frame's cap never shows past the
  // target.
  if (carshitcount >= totalcarhit) carshitcount = totalcarhit;
  setText(TotalCarstext, std::to_string(carshitcount) + "/" + std::to_string(totalcarhit));
  // With a target of 3, a count of 2 only updates the text, while 3 goes on to the success dialog.
  if (carshitcount < totalcarhit) return;
  if (GameDialogs* d = dialogs()) d->Dia_Success();
  // Indices outside 0 to 4 match no branch below and keep whatever text the scene put in
  // completed.
  const int i = GlobalScripts::CurrLevelIndex;
  if (i == 0)
    setText(completed, "恭喜你解锁了一个装甲机器人，继续下一关吧。");
  else if (i == 1)
    setText(completed, "恭喜你解锁了高级装甲车，继续下一关吧。");
  else if (i >= 2 && i <= 4)
    setText(completed, "恭喜");
}

void RoboTransformControler_KP::checkSetup(platform::SetupCheck& check) const {
  check.require(Animrobot, "Animrobot");
  check.require(Mapplayer, "Mapplayer");
  check.require(UnlockHeliplane_text, "UnlockHeliplane_text");
  check.require(missionStatement, "missionStatement");
  check.requireFilled(players, "players", 5);
  check.requireFilled(playercams, "playercams", 2);
  check.requireFilled(playercanvas, "playercanvas", 2);
  check.requireFilled(transformeffects, "transformeffects");
  check.requireFilled(flyuibtns, "flyuibtns", 2);
  check.require(p_joystick, "p_joystick");
  // levelselection indexes this list and the next two by level, so all three are checked against
  // the number of levels with content.
  check.requireFilled(Levels, "Levels", std::size_t{kLevelsWithContent});
  check.requireFilled(Playerpos, "Playerpos", std::size_t{kLevelsWithContent});
  check.requireFilled(targets, "targets", std::size_t{kLevelsWithContent});
  check.require(statement, "statement");
  check.require(completed, "completed");
  check.require(touchjugaar, "touchjugaar");
  check.require(TotalCarstext, "TotalCarstext");
  check.require(leveltext, "leveltext");
  check.require(totalstatementtext, "totalstatementtext");
  check.require(showText1, "showText1");
  check.require(showText2, "showText2");
  check.require(Snakebtn, "Snakebtn");
  check.require(Carbtn, "Carbtn");
  check.require(audio, "audio");
  check.require(transformsound, "transformsound");
  // Every form shoots from its nozzle and flies with its mover.
  for (std::size_t i = 0; i < players.size(); ++i) {
    const platform::GameObject* form = players[i];
    // An empty slot is allowed here because start_transformationto_Obj refuses to change into it.
    if (!form) continue;
    // Names the slot and the object in the message, for example "players[0] (robot) rocketnozzle".
    const std::string field = "players[" + std::to_string(i) + "] (" + form->name() + ") ";
    // onfire returns silently when it finds no nozzle, so a missing one would show only as a form
    // that cannot shoot.
    check.require(form->transform().find("rocketnozzle") != nullptr, field + "rocketnozzle");
    check.require(form->getComponent<player::FlightMover>(), field + "flight mover");
  }
}
