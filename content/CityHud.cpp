// The city's heads-up display: pause top left, kill counter, caption and order line top centre,
// countdown top right, the movement joystick bottom left and the fire, weapon, form and fly
// buttons in an arc bottom right; the driving panels, the hints and the mission panel.
#include <cmath>
#include <string>

#include "content/CityParts.h"
#include "content/UiKit.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::city {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using ui::Place;

constexpr Vector2 kTopLeft{0, 1}, kTopCenter{0.5f, 1}, kTopRight{1, 1};
constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kCenter{0.5f, 0.5f};
constexpr float kCounterHeight = 144;

// A point of the arc about the fire button, `radius` units out at `degrees` (0 points left
// along the bottom edge, 90 straight up), measured from the bottom-right corner.
constexpr Vector2 kFireCenter{-130, 130};
Vector2 arc(float radius, float degrees) {
  const float r = degrees * platform::math::kDeg2Rad;
  return {kFireCenter.x - radius * std::cos(r), kFireCenter.y + radius * std::sin(r)};
}

Place onArc(float radius, float degrees, float size) {
  return {kBottomRight, arc(radius, degrees), {size, size}, kCenter};
}

GameObject* drivingPanel(platform::Scene& scene, platform::Transform& parent, const char* name,
                         bool bike) {
  GameObject* panel = ui::group(scene, parent, name);
  ui::roundButton(scene, panel->transform(), "Left", {kBottomLeft, {140, 130}, {130, 130}, kCenter},
                  "<", ui::kButton, 44);
  ui::roundButton(scene, panel->transform(), "Right",
                  {kBottomLeft, {300, 130}, {130, 130}, kCenter}, ">", ui::kButton, 44);
  ui::roundButton(scene, panel->transform(), "Brake",
                  {kBottomRight, {-330, 110}, {130, 130}, kCenter}, "BRAKE",
                  Color(0.55f, 0.18f, 0.15f, 0.95f), 26);
  ui::roundButton(scene, panel->transform(), "Gas",
                  {kBottomRight, {-150, 130}, {160, 160}, kCenter}, bike ? "THROTTLE" : "GAS",
                  Color(0.18f, 0.5f, 0.22f, 0.95f), 26);
  return panel;
}

// Widens a text to its parent's width less `side` at each side; a negative `height` stretches
// it down to that many units above the parent's foot.
void stretchAcross(platform::Text& text, float side, float height) {
  platform::RectTransform& rect = platform::RectTransform::ensure(text.gameObject());
  const float top = rect.anchoredPosition.y;
  if (height >= 0) {
    rect.setAnchors({0, 1}, {1, 1});
    rect.sizeDelta = {-2 * side, height};
  } else {
    rect.setAnchors({0, 0}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-2 * side, height};
    rect.anchoredPosition.y = top;
  }
}

// A warning line on a dark strip, `top` units below the top edge.
GameObject* notice(platform::Scene& scene, platform::Transform& parent, const char* name, float top,
                   const char* line) {
  platform::Image* strip = ui::panel(scene, parent, name, {kTopCenter, {0, top}, {600, 52}},
                                     Color(0.05f, 0.06f, 0.08f, 0.78f));
  ui::text(scene, strip->transform(), "Text", {kCenter, {0, 0}, {580, 48}}, line, 30,
           platform::TextAnchor::MiddleCenter, ui::kWarn);
  return &strip->gameObject();
}

}  // namespace

Hud buildHud(platform::Scene& scene, RoboTransformControler_KP& controller,
             TimeController& countdown) {
  Hud h;
  h.canvas = ui::canvas(scene, "HUD", 0);
  platform::Transform& root = h.canvas->transform();

  // Top centre, on one panel: caption, kill counter and the order line under them.
  platform::Image* board = ui::panel(scene, root, "Counter Panel",
                                     {kTopCenter, {0, -ui::kEdgeY}, {320, kCounterHeight}});
  h.caption = ui::text(scene, board->transform(), "Level Caption", {kTopCenter, {0, -6}, {300, 36}},
                       "Level 1", 28, platform::TextAnchor::MiddleCenter, ui::kDimText);
  h.counter = ui::text(scene, board->transform(), "Kill Counter", {kTopCenter, {0, -42}, {300, 62}},
                       "0/0", 52);
  h.order = ui::text(scene, board->transform(), "Order Line", {kTopCenter, {0, -104}, {300, 34}},
                     "Shoot 0 Droids", 28);

  // Top right: the countdown on its background.
  platform::Image* back =
      ui::panel(scene, root, "Countdown", {kTopRight, {-ui::kEdgeX, -ui::kEdgeY}, {230, 86}});
  h.countdownBack = &back->gameObject();
  h.countdown =
      ui::text(scene, back->transform(), "Time", {kCenter, {0, 0}, {210, 76}}, "06:40", 48);
  h.countdownBack->setActive(false);

  // Top left: pause.
  platform::Button* pause =
      ui::roundButton(scene, root, "Pause Button", {kTopLeft, {ui::kEdgeX, -ui::kEdgeY}, {96, 96}},
                      "II", ui::kAccent, 38);
  pause->onClick.add(&countdown, &TimeController::Pasue);
  h.pause = &pause->gameObject();
  h.pause->setActive(false);

  // The car-control canvas (shown for the first second, then hidden) and the bike's.
  h.drivePanel = drivingPanel(scene, root, "Drive Panel", false);
  h.bikePanel = drivingPanel(scene, root, "Bike Panel", true);
  h.bikePanel->setActive(false);

  // The on-screen controls, hidden until the mission starts.
  h.controls = ui::group(scene, root, "Game Controls");
  platform::Transform& controls = h.controls->transform();
  h.touchSteer = ui::group(scene, controls, "Touch Steer");

  platform::Image* pad = ui::disc(scene, controls, "Joystick", {kBottomLeft, {60, 40}, {230, 230}},
                                  Color(1, 1, 1, 0.16f));
  ui::disc(scene, pad->transform(), "Knob", {kCenter, {0, 0}, {100, 100}}, Color(1, 1, 1, 0.45f));
  h.joystick = &pad->gameObject();

  ui::roundButton(scene, controls, "Fire", {kBottomRight, kFireCenter, {160, 160}, kCenter}, "FIRE",
                  ui::kBad, 32)
      ->onClick.add(&controller, &RoboTransformControler_KP::onfire);
  ui::roundButton(scene, controls, "Rocket", onArc(190, 12, 110), "ROCKET", ui::kButton,
                  ui::kSmallestText)
      ->onClick.add(&controller, &RoboTransformControler_KP::onfire);
  ui::roundButton(scene, controls, "Weapon", onArc(190, 78, 110), "GUN", ui::kButton, 28)
      ->onClick.add(&controller, &RoboTransformControler_KP::onfirewithweaponsystem);

  struct FormButton {
    const char* name;
    const char* label;
    const char* form;
  };
  const FormButton forms[] = {{"Form Robot", "ROBOT", "robot"},
                              {"Form Leopard", "CAR", "leopard"},
                              {"Form Bike", "BIKE", "bike"},
                              {"Form Helicopter", "HELI", "helicopter"},
                              {"Form Plane", "PLANE", "plane"}};
  float angle = 5;
  for (const FormButton& f : forms) {
    ui::roundButton(scene, controls, f.name, onArc(330, angle, 100), f.label,
                    Color(0.2f, 0.3f, 0.42f, 0.95f), ui::kSmallestText)
        ->onClick.add(&controller, &RoboTransformControler_KP::start_transformationto_Obj, f.form);
    angle += 21;
  }
  platform::Button* fly =
      ui::roundButton(scene, controls, "Fly Button",
                      {kBottomRight, {-580, 100}, {100, 100}, kCenter}, "FLY", ui::kAccent, 26);
  fly->onClick.add(&controller, &RoboTransformControler_KP::onflymode, true);
  platform::Button* land =
      ui::roundButton(scene, controls, "Land Button",
                      {kBottomRight, {-580, 100}, {100, 100}, kCenter}, "LAND", ui::kWarn, 26);
  land->onClick.add(&controller, &RoboTransformControler_KP::onflymode, false);
  h.fly = &fly->gameObject();
  h.land = &land->gameObject();

  // Hint buttons of the first levels (shown by the controller) under pause, clear of the
  // joystick on the shortest screens, and their texts.
  const Color hintFace(0.5f, 0.34f, 0.08f, 0.95f);
  platform::Button* snake =
      ui::button(scene, controls, "Snake Hint", {kTopLeft, {ui::kEdgeX, -136}, {200, 88}},
                 "SNAKE ?", hintFace, 28);
  snake->onClick.add(&controller, &RoboTransformControler_KP::TextSnake);
  platform::Button* car =
      ui::button(scene, controls, "Car Hint", {kTopLeft, {ui::kEdgeX, -234}, {200, 88}}, "CAR ?",
                 hintFace, 28);
  car->onClick.add(&controller, &RoboTransformControler_KP::TextCar);
  h.snakeHint = &snake->gameObject();
  h.carHint = &car->gameObject();
  h.snakeHint->setActive(false);
  h.carHint->setActive(false);

  // Notices on dark strips under the counter, above the buttons' arc on every screen shape.
  h.hintText1 = notice(scene, root, "Snake Hint Text", -256, "The Snake Robot unlocks at Level 2");
  h.hintText2 = notice(scene, root, "Car Hint Text", -256, "The Armored Car unlocks at Level 3");
  h.lockedNotice =
      notice(scene, root, "Heli Plane Locked", -196, "Helicopter and plane unlock in Mission 2");
  h.hintText1->setActive(false);
  h.hintText2->setActive(false);
  h.lockedNotice->setActive(false);

  h.minimap = ui::group(scene, root, "Minimap");
  h.controls->setActive(false);
  return h;
}

MissionPanel buildMissionPanel(platform::Scene& scene, platform::Transform& canvas,
                               startmission& intro) {
  MissionPanel p;
  p.dialog = ui::group(scene, canvas, "Mission Dialog");
  // The briefing fills the room between the counter at the top and the start button below.
  p.statementPanel =
      ui::framedDialog(scene, p.dialog->transform(), "Mission Statement", 60,
                       ui::kEdgeY + kCounterHeight + 8, 140, ui::kAccent, "MISSION BRIEFING");
  platform::Transform& body = p.statementPanel->transform().find("Panel")->gameObject().transform();
  p.statement = ui::text(scene, body, "Statement", {kTopCenter, {0, -96}, {400, 84}},
                         "保卫城市，消灭入侵的敌人", 34, platform::TextAnchor::UpperCenter);
  p.briefing = ui::text(scene, body, "Briefing", {kTopCenter, {0, -188}, {400, 100}}, "", 28,
                        platform::TextAnchor::UpperCenter, ui::kDimText);
  stretchAcross(*p.statement, 40, 84);
  stretchAcross(*p.briefing, 40, -(188 + 14));
  p.briefing->bestFit = true;
  p.briefing->bestFitMaxSize = 30;
  p.briefing->bestFitMinSize = ui::kSmallestText;
  // The start button sits outside the statement, so it stays once the statement has gone.
  platform::Button* start = ui::button(scene, p.dialog->transform(), "Start Button",
                                       {{0.5f, 0}, {0, 30}, {320, 100}}, "START", ui::kGood, 40);
  start->onClick.add(&intro, &startmission::StartMission);
  return p;
}

}  // namespace content::city
