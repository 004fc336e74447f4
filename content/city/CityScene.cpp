// "The City 1": every level of both missions is played here. The controller object tagged
// "controls" sets the level up; the main camera object tagged "MainCamera" carries the camera,
// the music, the dialogs, the countdown and the follow camera; the intro object's start button
// hands control to the player.
#include <string>

#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/UiKit.h"
#include "content/city/CityCombat.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityParts.h"
#include "content/city/StreetFurnitureSolid.h"
#include "content/droids/DroidKinds.h"
#include "content/enemies/EnemyMeshes.h"
#include "content/frontend/SelectionWidgets.h"
#include "content/hud/CityHud.h"
#include "content/player/PlayerForms.h"
#include "content/player/PlayerMeshes.h"
#include "mission/GameDialogs.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "packages/bikecamera/BikeCamera.h"
#include "packages/joystick/JoystickMover.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "player/FollowCameraGuard.h"
#include "player/RotateController.h"
#include "player/SmoothFollow.h"
#include "player/skyboxrotation.h"
#include "state/GlobalScripts.h"
#include "state/PrefKeys.h"

namespace content {
namespace {

using platform::GameObject;
using platform::Vector3;

// The intro view: high behind the robot's start, looking down the street at the targets.
void placeIntroView(platform::Transform& camera) {
  const int level = GlobalScripts::CurrLevelIndex;
  const city::Pose pose = level >= 0 && level < static_cast<int>(city::kStartPoints.size())
                              ? city::kStartPoints[static_cast<size_t>(level)]
                              : city::kRobotDefault;
  const platform::Quaternion turn = platform::math::euler(0, pose.yaw, 0);
  camera.setPosition(pose.position + turn * Vector3(2, 24, -30));
  camera.lookAt(pose.position + turn * Vector3(0, 0, 34));
}

}  // namespace

void prepareCityScene(platform::LoadProgress& progress) {
  player::meshes();
  progress.report(0.2f);
  enemies::meshes();
  droids::prepareMeshes();
  progress.report(0.4f);
  city::meshes();
  progress.report(1.0f);
  sounds::click();
  sounds::transformation();
  sounds::footsteps();
  sounds::playMusic();
  sounds::menuMusic();  // ready for the way back to the menus
}

void buildCityScene(platform::Scene& scene) {
  const city::Materials materials = city::makeMaterials(platform::Prefs::GetInt(prefkeys::Robot));
  const city::CityTemplates templates = city::makeTemplates(materials);
  city::buildWorld(scene, templates);
  const player::Forms forms = player::buildForms(scene, templates.forms);
  const city::LevelContent levels = city::buildLevels(scene, templates);

  // The main camera object.
  GameObject* cameraObject = scene.createObject("Main Camera");
  cameraObject->setTag("MainCamera");
  placeIntroView(cameraObject->transform());
  auto* camera = cameraObject->addComponent<platform::Camera>();
  camera->fieldOfView = 48;  // narrower than 60: the street ahead in view, the buildings upright
  camera->farClipPlane = 900;
  cameraObject->addComponent<platform::AudioListener>();
  auto* music = cameraObject->addComponent<platform::AudioSource>();
  music->setClip(sounds::playMusic());
  music->loop = true;
  music->volume = sounds::kMusicVolume;  // below the effects
  frontend::stopMenuMusic();
  auto* dialogs = cameraObject->addComponent<GameDialogs>();
  auto* countdown = cameraObject->addComponent<TimeController>();
  countdown->setEnabled(false);  // the intro enables it
  auto* follow = cameraObject->addComponent<::player::SmoothFollow>();
  follow->playercam = &forms.robotCam->transform();
  follow->playercam1 = &forms.robotCam->transform();
  follow->truck_camrotation = &forms.slots[1]->transform();
  follow->setEnabled(false);  // the intro view holds until the mission starts
  // Buildings and trees never stand between the camera and the form; lamps and signs may.
  auto* guard = cameraObject->addComponent<::player::FollowCameraGuard>();
  guard->lookedThrough = std::string(city::kStreetFurnitureName);
  follow->guard = guard;

  // The controller object.
  GameObject* controls = scene.createObject("Controller");
  controls->setTag("controls");
  auto* changeSound = controls->addComponent<platform::AudioSource>();
  changeSound->playOnAwake = false;
  auto* controller = controls->addComponent<RoboTransformControler_KP>();
  WeaponController& weaponSet = city::armController(scene, templates, *controls);

  // The intro: its object stays active, so the start button's sequence runs to its end.
  GameObject* introObject = scene.createObject("Intro");
  introObject->addComponent<platform::AudioSource>()->playOnAwake = false;
  auto* intro = introObject->addComponent<startmission>();

  // The controller refuses the helicopter and the plane on the first mission's levels.
  const int level = GlobalScripts::CurrLevelIndex;
  const hud::Hud hud =
      hud::buildHud(scene, *controller, weaponSet, *countdown, level >= 0 && level <= 4);
  GameObject* introCanvas = ui::canvas(scene, "Mission Canvas", 5);
  const hud::MissionPanel panel = hud::buildMissionPanel(scene, introCanvas->transform(), *intro);
  const hud::Dialogs boxes = hud::buildDialogs(scene, *dialogs);

  // Binding: the controller.
  controller->Animrobot = forms.animrobot;
  controller->Mapplayer = hud.minimap;
  controller->UnlockHeliplane_text = hud.lockedNotice;
  controller->missionStatement = panel.statementPanel;
  controller->players.assign(forms.slots.begin(), forms.slots.end());
  controller->playercams = {forms.robotCam, forms.changeCam};
  controller->playercanvas = {hud.drivePanel, hud.bikePanel};
  controller->transformeffects = forms.effects;
  controller->flyuibtns = {hud.fly, hud.land};
  controller->p_joystick = hud.joystick;
  controller->Levels = levels.roots;
  controller->Playerpos = levels.starts;
  controller->targets = levels.targets;
  controller->statement = panel.statement;
  controller->completed = boxes.completed;
  controller->touchjugaar = hud.touchSteer;
  controller->TotalCarstext = hud.counter;
  controller->leveltext = hud.caption;
  controller->totalstatementtext = hud.order;
  controller->showText1 = hud.hintText1;
  controller->showText2 = hud.hintText2;
  controller->Snakebtn = hud.snakeHint;
  controller->Carbtn = hud.carHint;
  controller->audio = changeSound;
  controller->transformsound = sounds::transformation();

  // The dialogs and the countdown.
  dialogs->DialogMission = panel.dialog;
  dialogs->success = boxes.success;
  dialogs->failed = boxes.failed;
  dialogs->timesup = boxes.timesup;
  dialogs->gameover = boxes.gameover;
  dialogs->paused = boxes.paused;
  dialogs->timebg = hud.countdownBack;
  dialogs->GameControls = hud.controls;
  dialogs->rcccanvas = hud.drivePanel;
  dialogs->btn_Paused = hud.pause;
  dialogs->buttonSound = sounds::click();
  dialogs->finalTime = boxes.finalTime;
  countdown->timeTM = hud.countdown;
  countdown->buttonPaused = hud.pause;
  countdown->GameControls = hud.controls;

  // The intro.
  // Start usually comes after the automatic change into the leopard: on the robot's camera point
  // the view would stay on the hidden robot.
  intro->maincam = forms.slots[1];
  intro->missionDialoge = panel.dialog;
  intro->statementtxt = panel.briefing;
  intro->btnsound = sounds::click();
  if (const char* text = startmission::statementFor(GlobalScripts::CurrLevelIndex))
    panel.briefing->setText(text);

  // The forms' controls: the movement joystick moves whichever form is current, the driving
  // panels' joysticks drive their vehicles, and resuming gives the leopard its panel back.
  auto* mover = hud.joystick->addComponent<packages::JoystickMover>();
  mover->target = [controller]() -> platform::Transform* {
    GameObject* current = controller->getcurrent_objplayer();
    return current ? &current->transform() : nullptr;
  };
  if (auto* drive = forms.slots[1]->getComponent<packages::VehicleController>())
    drive->joystick = hud.driveJoystick;
  // Drags on the touch-steering area turn the leopard's turret while the area is shown.
  if (auto* turret = forms.slots[1]->getComponentInChildren<::player::RotateController>(true))
    turret->dragArea = hud.touchSteer->getComponent<platform::Button>();
  if (auto* drive = forms.slots[2]->getComponent<packages::VehicleController>())
    drive->joystick = hud.bikeJoystick;
  packages::BikeCamera::addDisabled(*cameraObject)->target = forms.slots[2];
  if (platform::Transform* panelBody = boxes.paused->transform().find("Panel")) {
    if (platform::Transform* resume = panelBody->find("Resume Button"))
      if (auto* button = resume->gameObject().getComponent<platform::Button>())
        button->onClick.add(controller, &RoboTransformControler_KP::reshowDrivingPanel);
  }
  scene.createObject("Sky")->addComponent<::player::skyboxrotation>()->speed = 2;
  city::buildCombat(scene, templates, forms, levels, hud, weaponSet);
}

}  // namespace content
