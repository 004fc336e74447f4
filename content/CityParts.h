#pragma once
// The pieces "The City 1" is assembled from (CityScene.cpp puts them together and binds them).
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {
class Button;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace platform

class GameDialogs;
class RoboTransformControler_KP;
class TimeController;
class startmission;

namespace content::city {

struct Pose {
  platform::Vector3 position;
  float yaw;  // degrees about world up
};

// Where each level's robot starts (on the roads), and where the scene leaves it otherwise.
inline constexpr std::array<Pose, 5> kStartPoints{{{{0, 0, -80}, 0},
                                                   {{52, 0, 10}, 270},
                                                   {{-52, 0, 40}, 90},
                                                   {{104, 0, -110}, 0},
                                                   {{-104, 0, 120}, 180}}};
inline constexpr Pose kRobotDefault{{0, 0, 0}, 0};

struct Materials {
  std::vector<platform::MaterialPtr> form;   // paint of the chosen robot, joints, visor, glass
  std::vector<platform::MaterialPtr> olive;  // enemies
  std::vector<platform::MaterialPtr> gunmetal;
  std::vector<platform::MaterialPtr> city;    // vertex-coloured scenery
  std::vector<platform::MaterialPtr> effect;  // glowing transformation effect
};
// `robotSet`: 0 red, 1 green, 2 yellow.
Materials makeMaterials(int robotSet);

// Ground, roads, buildings, parks, the sun and the sky.
void buildWorld(platform::Scene& scene, const Materials& materials);

struct Forms {
  std::array<platform::GameObject*, 5> slots{};  // robot, leopard, bike, helicopter, plane
  platform::GameObject* animrobot = nullptr;
  platform::GameObject* robotCam = nullptr;   // camera point on the robot
  platform::GameObject* changeCam = nullptr;  // camera point of the change view
  std::vector<platform::GameObject*> effects;
};
Forms buildForms(platform::Scene& scene, const Materials& materials);

struct LevelContent {
  std::vector<platform::GameObject*> roots, targets, starts;
};
LevelContent buildLevels(platform::Scene& scene, const Materials& materials);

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
  platform::GameObject* touchSteer = nullptr;
  platform::GameObject* drivePanel = nullptr;
  platform::GameObject* bikePanel = nullptr;
  platform::GameObject* snakeHint = nullptr;
  platform::GameObject* carHint = nullptr;
  platform::GameObject* hintText1 = nullptr;
  platform::GameObject* hintText2 = nullptr;
  platform::GameObject* lockedNotice = nullptr;
  platform::GameObject* minimap = nullptr;
};
Hud buildHud(platform::Scene& scene, RoboTransformControler_KP& controller,
             TimeController& countdown);

struct MissionPanel {
  platform::GameObject* dialog = nullptr;          // panel and start button, hidden by the start
  platform::GameObject* statementPanel = nullptr;  // the statement, shown for 5 seconds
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

}  // namespace content::city
