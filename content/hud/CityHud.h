#pragma once
// The city's screen: the heads-up display, the mission panel and the dialogs that interrupt
// play, built on the scene's canvases and bound to the components that drive them.
namespace platform {
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace platform

class GameDialogs;
class RoboTransformControler_KP;
class TimeController;
class WeaponController;
class startmission;

namespace packages {
class OnScreenJoystick;
}

namespace content::hud {

struct Hud {
  platform::GameObject* canvas = nullptr;
  platform::Text* counter = nullptr;
  platform::Text* caption = nullptr;
  platform::Text* order = nullptr;
  platform::Text* countdown = nullptr;
  platform::GameObject* countdownBack = nullptr;
  platform::GameObject* pause = nullptr;
  platform::GameObject* controls = nullptr;
  platform::GameObject* joystick = nullptr;
  platform::GameObject* fly = nullptr;
  platform::GameObject* land = nullptr;
  platform::GameObject* touchSteer = nullptr;  // its button is the turret's drag area
  platform::GameObject* drivePanel = nullptr;
  platform::GameObject* bikePanel = nullptr;
  packages::OnScreenJoystick* driveJoystick = nullptr;  // "player2joystick", drives the leopard
  packages::OnScreenJoystick* bikeJoystick = nullptr;   // drives the bike
  platform::GameObject* snakeHint = nullptr;
  platform::GameObject* carHint = nullptr;
  platform::GameObject* hintText1 = nullptr;
  platform::GameObject* hintText2 = nullptr;
  platform::GameObject* lockedNotice = nullptr;
  platform::GameObject* minimap = nullptr;
  platform::Image* health = nullptr;             // the current form's health bar
  platform::GameObject* weaponButton = nullptr;  // shows the selected weapon's icon
};
// `airFormsLocked`: the helicopter's and the plane's buttons carry a padlock.
Hud buildHud(platform::Scene& scene, RoboTransformControler_KP& controller,
             WeaponController& weapons, TimeController& countdown, bool airFormsLocked);

struct MissionPanel {
  platform::GameObject* dialog = nullptr;          // briefing and start button, until the start
  platform::GameObject* statementPanel = nullptr;  // the level's statement, shown for 5 seconds
  platform::Text* statement = nullptr;
  platform::Text* briefing = nullptr;
};
MissionPanel buildMissionPanel(platform::Scene& scene, platform::Transform& canvas,
                               startmission& intro);

struct Dialogs {
  platform::GameObject *success = nullptr, *failed = nullptr, *timesup = nullptr,
                       *gameover = nullptr, *paused = nullptr;
  platform::Text* completed = nullptr;
  platform::Text* finalTime = nullptr;
};
Dialogs buildDialogs(platform::Scene& scene, GameDialogs& dialogs);

}  // namespace content::hud
