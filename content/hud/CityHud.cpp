// The city's heads-up display. Every control keeps to a corner so that the street ahead, the
// middle third of the screen above the hero, stays open: pause, the compact kill counter and the
// hint buttons top left, the countdown top right; the joystick bottom left with the steering
// buttons beside it, and bottom right the fire button under rocket and gun, the pedals left of
// them, the fly button and the form buttons above. The driving panel may be up together with
// the joystick and the fire buttons, so no two of them share a place. The touch-steering area
// between them draws nothing.
#include "content/hud/CityHud.h"

#include <string>

#include "content/UiKit.h"
#include "content/frontend/FrontendArt.h"
#include "content/weapons/WeaponTemplates.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "packages/minimap/Minimap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "weapons/WeaponController.h"

namespace content::hud {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using ui::Place;

constexpr Vector2 kTopLeft{0, 1}, kTopCenter{0.5f, 1}, kTopRight{1, 1};
constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kCenter{0.5f, 0.5f};

// The counter panel sits right of the pause button and stays inside the left third of a 4:3
// screen (1109 canvas units wide).
constexpr float kPauseSize = 96;
constexpr Vector2 kCounterSize{206, 110};
// Form buttons: labels at least 4 % of the screen's height on every shape (34 units on 4:3),
// room at the left of the label for the padlock of a locked form.
constexpr Vector2 kFormSize{150, 56};
constexpr float kFormLabel = 34;
constexpr float kPadlockRoom = 34;

// A round button centred `position` units from a corner.
Place round(Vector2 corner, Vector2 position, float size) {
  return {corner, position, {size, size}, kCenter};
}

// A driving panel: one joystick that steers and drives the vehicle, right of the movement
// joystick (both are up together for the level's first second).
GameObject* drivingPanel(platform::Scene& scene, platform::Transform& parent, const char* name,
                         const char* joystickName, packages::OnScreenJoystick** joystick) {
  GameObject* panel = ui::group(scene, parent, name);
  *joystick = packages::OnScreenJoystick::create(scene, &panel->transform(), joystickName,
                                                 kBottomLeft, {300, 36}, 210);
  return panel;
}

// The touch-steering area: a drag that starts on it turns the leopard's turret. It draws nothing
// and lies under every other control (built first), in the middle of the screen between the
// joysticks on the left and the fly, weapon and form buttons on the right, a little above the
// centre to stay clear of the fly button on the shortest screens.
GameObject* touchSteerArea(platform::Scene& scene, platform::Transform& parent) {
  GameObject* area = scene.createObject("Touch Steer", &parent);
  platform::RectTransform::ensure(*area).anchorAt(kCenter, {0, 30}, {320, 220});
  area->addComponent<platform::Button>()->transition = platform::Button::Transition::None;
  return area;
}

// A warning on a dark strip along the top edge, between the counter and the countdown; it
// stays up for two seconds only.
GameObject* notice(platform::Scene& scene, platform::Transform& parent, const char* name,
                   const char* line) {
  platform::Image* strip = ui::panel(scene, parent, name, {kTopCenter, {0, -ui::kEdgeY}, {360, 76}},
                                     Color(0.05f, 0.06f, 0.08f, 0.9f));
  ui::text(scene, strip->transform(), "Text", {kCenter, {0, 0}, {340, 70}}, line, ui::kSmallestText,
           platform::TextAnchor::MiddleCenter, ui::kWarn);
  return &strip->gameObject();
}

// A padlock at the left of a button's label: the form is locked but the button still presses
// (the controller then shows why).
void padlockMark(platform::Scene& scene, platform::Button& button) {
  ui::insetLabel(button, kPadlockRoom);
  GameObject* icon = scene.createObject("Padlock", &button.gameObject().transform());
  platform::RectTransform::ensure(*icon).anchorAt({0, 0.5f}, {10, 0}, {30, 30});
  auto* image = icon->addComponent<platform::Image>();
  image->sprite = frontend::padlock();
  image->preserveAspect = true;
  image->color = ui::kWarn;
  image->raycastTarget = false;
}

}  // namespace

Hud buildHud(platform::Scene& scene, RoboTransformControler_KP& controller,
             WeaponController& weaponSet, TimeController& countdown, bool airFormsLocked) {
  Hud h;
  h.canvas = ui::canvas(scene, "HUD", 0);
  platform::Transform& root = h.canvas->transform();

  // Top left, beside pause: caption, kill counter and order line on one compact panel.
  const float counterLeft = ui::kEdgeX + kPauseSize + 12;
  platform::Image* board =
      ui::panel(scene, root, "Counter Panel", {kTopLeft, {counterLeft, -ui::kEdgeY}, kCounterSize});
  const float inner = kCounterSize.x - 12;
  h.caption =
      ui::text(scene, board->transform(), "Level Caption", {kTopCenter, {0, -3}, {inner, 32}},
               "Level 1", ui::kSmallestText, platform::TextAnchor::MiddleCenter, ui::kDimText);
  h.counter = ui::text(scene, board->transform(), "Kill Counter",
                       {kTopCenter, {0, -37}, {inner, 38}}, "0/0", 32);
  h.order = ui::text(scene, board->transform(), "Order Line", {kTopCenter, {0, -77}, {inner, 32}},
                     "Shoot 0 Droids", ui::kSmallestText);

  // Top right: the countdown on its background.
  platform::Image* back =
      ui::panel(scene, root, "Countdown", {kTopRight, {-ui::kEdgeX, -ui::kEdgeY}, {230, 86}});
  h.countdownBack = &back->gameObject();
  h.countdown =
      ui::text(scene, back->transform(), "Time", {kCenter, {0, 0}, {210, 76}}, "06:40", 48);
  h.countdownBack->setActive(false);

  // Top left: pause.
  platform::Button* pause = ui::roundButton(
      scene, root, "Pause Button", {kTopLeft, {ui::kEdgeX, -ui::kEdgeY}, {kPauseSize, kPauseSize}},
      "II", ui::kAccent, 38);
  pause->onClick.add(&countdown, &TimeController::Pasue);
  h.pause = &pause->gameObject();
  h.pause->setActive(false);

  // The car-control canvas (shown for the first second, then hidden) and the bike's.
  h.drivePanel = drivingPanel(scene, root, "Drive Panel", "player2joystick", &h.driveJoystick);
  h.bikePanel = drivingPanel(scene, root, "Bike Panel", "bikejoystick", &h.bikeJoystick);
  h.bikePanel->setActive(false);

  // The on-screen controls, hidden until the mission starts.
  h.controls = ui::group(scene, root, "Game Controls");
  platform::Transform& controls = h.controls->transform();
  h.touchSteer = touchSteerArea(scene, controls);

  h.joystick = &packages::OnScreenJoystick::create(scene, &controls, "playerjoystick", kBottomLeft,
                                                   {48, 36}, 210)
                    ->gameObject();

  // Fire shoots the selected weapon for as long as it is held; the rocket button fires one
  // rocket a press; the weapon button changes the weapon and shows the one selected.
  platform::Button* fire = ui::roundButton(
      scene, controls, "Fire", round(kBottomRight, {-123, 108}, 150), "FIRE", ui::kBad, 32);
  fire->onPress.add(&weaponSet, &WeaponController::onfireweapon, true);
  fire->onRelease.add(&weaponSet, &WeaponController::onfireweapon, false);
  ui::roundButton(scene, controls, "Rocket", round(kBottomRight, {-123, 258}, 110), "ROCKET",
                  ui::kButton, ui::kSmallestText)
      ->onClick.add(&controller, &RoboTransformControler_KP::onfire);
  platform::Button* weapon = ui::roundButton(
      scene, controls, "Weapon", round(kBottomRight, {-268, 228}, 110), "", ui::kButton, 28);
  weapon->onClick.add(&weaponSet, &WeaponController::changeweaponsystem);
  h.weaponButton = &weapon->gameObject();
  if (auto* face = h.weaponButton->getComponent<platform::Image>())
    face->sprite = weapons::weaponIcons()[static_cast<std::size_t>(weaponSet.CurrentWeapon)];

  // The form buttons two by two above rocket and gun, the robot top left of them.
  struct FormButton {
    const char* name;
    const char* label;
    const char* form;
    bool flies;
  };
  const FormButton forms[] = {{"Form Robot", "ROBOT", "robot", false},
                              {"Form Leopard", "CAR", "leopard", false},
                              {"Form Bike", "BIKE", "bike", false},
                              {"Form Helicopter", "HELI", "helicopter", true},
                              {"Form Plane", "PLANE", "plane", true}};
  constexpr float kGap = 8, kRowsTop = 506;
  for (int i = 0; i < 5; ++i) {
    const FormButton& f = forms[i];
    const int row = i / 2, column = i % 2;
    const float x = -ui::kEdgeX - static_cast<float>(1 - column) * (kFormSize.x + kGap);
    const float y = kRowsTop - static_cast<float>(row) * (kFormSize.y + kGap);
    platform::Button* b =
        ui::button(scene, controls, f.name, {kBottomRight, {x, y}, kFormSize, {1, 1}}, f.label,
                   Color(0.2f, 0.3f, 0.42f, 0.95f), kFormLabel);
    b->onClick.add(&controller, &RoboTransformControler_KP::start_transformationto_Obj, f.form);
    if (f.flies && airFormsLocked) padlockMark(scene, *b);
  }
  platform::Button* fly = ui::roundButton(
      scene, controls, "Fly Button", round(kBottomRight, {-420, 240}, 100), "FLY", ui::kAccent, 26);
  fly->onClick.add(&controller, &RoboTransformControler_KP::onflymode, true);
  platform::Button* land = ui::roundButton(
      scene, controls, "Land Button", round(kBottomRight, {-420, 240}, 100), "LAND", ui::kWarn, 26);
  land->onClick.add(&controller, &RoboTransformControler_KP::onflymode, false);
  h.fly = &fly->gameObject();
  h.land = &land->gameObject();

  // Hint buttons of the first levels (shown by the controller) under pause and the counter,
  // clear of the joystick on the shortest screens.
  const Color hintFace(0.5f, 0.34f, 0.08f, 0.95f);
  const float hintTop = ui::kEdgeY + kCounterSize.y + 12;
  platform::Button* snake =
      ui::button(scene, controls, "Snake Hint", {kTopLeft, {ui::kEdgeX, -hintTop}, {200, 88}},
                 "SNAKE ?", hintFace, 28);
  snake->onClick.add(&controller, &RoboTransformControler_KP::TextSnake);
  platform::Button* car =
      ui::button(scene, controls, "Car Hint", {kTopLeft, {ui::kEdgeX, -hintTop - 98}, {200, 88}},
                 "CAR ?", hintFace, 28);
  car->onClick.add(&controller, &RoboTransformControler_KP::TextCar);
  h.snakeHint = &snake->gameObject();
  h.carHint = &car->gameObject();
  h.snakeHint->setActive(false);
  h.carHint->setActive(false);

  h.hintText1 = notice(scene, root, "Snake Hint Text", "The Snake Robot unlocks at Level 2");
  h.hintText2 = notice(scene, root, "Car Hint Text", "The Armored Car unlocks at Level 3");
  h.lockedNotice =
      notice(scene, root, "Heli Plane Locked", "Helicopter and plane unlock in Mission 2");
  h.hintText1->setActive(false);
  h.hintText2->setActive(false);
  h.lockedNotice->setActive(false);

  // Under the counter, right of the hints, inside the left third on every screen.
  h.minimap = &packages::Minimap::create(scene, &root, "Minimap", kTopLeft,
                                         {ui::kEdgeX + 210, -hintTop}, 110)
                   ->gameObject();
  // The health bar: a thin strip under the countdown, out of the street ahead above the hero.
  platform::Image* healthBack =
      ui::panel(scene, root, "Health Bar", {kTopRight, {-ui::kEdgeX, -ui::kEdgeY - 90}, {230, 14}},
                Color(0.05f, 0.06f, 0.08f, 0.85f));
  h.health =
      ui::panel(scene, healthBack->transform(), "Health", {kCenter, {0, 0}, {224, 8}}, ui::kGood);
  h.health->type = platform::Image::Type::Filled;
  h.health->fillMethod = platform::Image::FillMethod::Horizontal;
  h.health->fillOrigin = platform::Image::Left;
  h.health->raycastTarget = false;
  healthBack->raycastTarget = false;

  h.controls->setActive(false);
  return h;
}

MissionPanel buildMissionPanel(platform::Scene& scene, platform::Transform& canvas,
                               startmission& intro) {
  MissionPanel p;
  // The level's statement on a strip across the top for its five seconds; the briefing and
  // the start button below it on the dialog, which stays until the start button is pressed.
  // The strip is as tall as the HUD's counter panel: with the dialog's panel right under it the
  // counter is hidden whole, and once the strip has gone it shows whole above the dialog.
  constexpr float kSide = 60, kStatementHeight = kCounterSize.y, kStartHeight = 88;
  p.dialog = ui::framedDialog(scene, canvas, "Mission Dialog", kSide, ui::kEdgeY + kStatementHeight,
                              ui::kEdgeY, ui::kAccent, "MISSION BRIEFING");
  platform::Transform& body = *p.dialog->transform().find("Panel");
  p.briefing = ui::text(scene, body, "Briefing", {}, "", 30, platform::TextAnchor::MiddleCenter);
  ui::inset(p.briefing->gameObject(), 30, 30, 96, kStartHeight + 30);
  p.briefing->bestFit = true;
  p.briefing->bestFitMaxSize = 32;
  p.briefing->bestFitMinSize = ui::kSmallestText;
  platform::Button* start =
      ui::button(scene, body, "Start Button", {{0.5f, 0}, {0, 16}, {320, kStartHeight}, {0.5f, 0}},
                 "START", ui::kGood, 40);
  start->onClick.add(&intro, &startmission::StartMission);

  platform::Image* strip =
      ui::panel(scene, p.dialog->transform(), "Mission Statement", {}, ui::kPanel);
  strip->color.a = 1;
  platform::RectTransform& stripRect = platform::RectTransform::ensure(strip->gameObject());
  stripRect.setAnchors({0, 1}, {1, 1});
  stripRect.pivot = {0.5f, 1};
  stripRect.sizeDelta = {-2 * kSide, kStatementHeight};
  stripRect.anchoredPosition = {0, -ui::kEdgeY};
  p.statementPanel = &strip->gameObject();
  p.statement = ui::text(scene, strip->transform(), "Statement", {}, "保卫城市，消灭入侵的敌人", 30,
                         platform::TextAnchor::MiddleCenter);
  ui::inset(p.statement->gameObject(), 20, 20, 6, 6);
  p.statement->bestFit = true;
  p.statement->bestFitMaxSize = 32;
  p.statement->bestFitMinSize = ui::kSmallestText;
  return p;
}

}  // namespace content::hud
