/*
 * Builds a city scene without art and wires its scripts by hand, then puts it behind a test
 * fixture. The fixture's constructor installs the in-memory store and the audio recorder, resets
 * the static flags and registers a builder for each scene name. startLevel then sets the level
 * index and loads the city, which runs buildRig and fills the fixture's rig. The rig's pointers
 * are null before that load and are replaced by the next one.
 */
#include "tests/mission/MissionRig.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "state/GlobalScripts.h"
#include "state/SceneList.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Scene;

// Makes silence at one sample per millisecond, so 0.05 seconds gives 50 zero samples and 4 seconds
// gives 4000.
std::shared_ptr<const platform::AudioClip> clip(const char* name, float seconds) {
  return platform::AudioClip::create(
      name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f), 1, 1000);
}

const std::shared_ptr<const platform::AudioClip>& clickClip() {
  // The function static builds the clip once, so the dialogs, the intro and the fixture's click
  // member are all given the same object.
  static const auto c = clip("click", 0.05f);
  return c;
}
const std::shared_ptr<const platform::AudioClip>& musicClip() {
  static const auto c = clip("music", 4);
  return c;
}

GameObject* object(Scene& scene, const char* name, bool active = true,
                   GameObject* parent = nullptr) {
  GameObject* o = scene.createObject(name, parent ? &parent->transform() : nullptr);
  o->setActive(active);
  return o;
}

platform::Text* text(Scene& scene, const char* name, const char* content = "") {
  auto* t = object(scene, name)->addComponent<platform::Text>();
  t->setText(content);
  return t;
}

}  // namespace

// The levels have different poses, so a start at the wrong level shows: level 0 is at x 10 with
// yaw 30, level 4 at x 50 with yaw 150.
platform::Vector3 startPosition(int level) { return {10.0f * static_cast<float>(level + 1), 0, 5}; }
float startYaw(int level) { return 30.0f * static_cast<float>(level + 1); }

void buildRig(Scene& scene, Rig& rig) {
  // A fresh Rig drops the pointers of an earlier load and empties its lists; without it a second
  // load in one test would append five more levels after five stale ones.
  rig = Rig{};
  // The main camera object.
  rig.camera = scene.createObject("Main Camera");
  rig.camera->setTag("MainCamera");
  rig.music = rig.camera->addComponent<platform::AudioSource>();
  rig.music->setClip(musicClip());
  rig.dialogs = rig.camera->addComponent<GameDialogs>();
  rig.timer = rig.camera->addComponent<TimeController>();
  // The countdown writes nothing to its text until the intro enables it.
  rig.timer->setEnabled(false);
  rig.follow = rig.camera->addComponent<player::SmoothFollow>();
  rig.follow->setEnabled(false);

  // Forms, levels, targets and start points.
  GameObject* controls = scene.createObject("Controller");
  controls->setTag("controls");
  auto* c = controls->addComponent<RoboTransformControler_KP>();
  rig.controller = c;
  const char* forms[] = {"robot", "leopard", "bike", "helicopter", "plane"};
  // The argument is evaluated before the push, so the list is empty only for the first form: the
  // robot starts active and the other four inactive.
  for (const char* name : forms) c->players.push_back(object(scene, name, c->players.empty()));
  rig.robot = c->players[0];
  rig.robotCam = object(scene, "RobotCam", true, rig.robot);
  rig.follow->playercam = &rig.robotCam->transform();
  c->playercams = {rig.robotCam, object(scene, "TransformationCam")};

  rig.statement = text(scene, "Statement", kStatementAsBuilt);
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    // The root is already inactive when its probe is added, so the probe's onEnable waits until
    // the level is activated.
    GameObject* root = object(scene, ("Level " + n).c_str(), false);
    auto* probe = root->addComponent<ActivationProbe>();
    probe->watched = rig.statement;
    rig.levelProbes.push_back(probe);
    rig.levels.push_back(root);
    rig.targets.push_back(object(scene, ("Targets " + n).c_str(), false));
    GameObject* start = object(scene, ("Start " + n).c_str());
    start->transform().setPosition(startPosition(i));
    start->transform().setEulerAngles({0, startYaw(i), 0});
    rig.starts.push_back(start);
  }
  // Handed over after the loop, when each list holds its five entries; an index means the same
  // level in all three.
  c->Levels = rig.levels;
  c->targets = rig.targets;
  c->Playerpos = rig.starts;

  // The HUD.
  rig.drivePanel = object(scene, "Drive Panel");
  rig.bikePanel = object(scene, "Bike Panel", false);
  c->playercanvas = {rig.drivePanel, rig.bikePanel};
  // This parent is inactive, so Fly, Land and its other children stay hidden until it is shown,
  // whatever their own flag says.
  rig.controls = object(scene, "Game Controls", false);
  rig.fly = object(scene, "Fly", true, rig.controls);
  rig.land = object(scene, "Land", true, rig.controls);
  c->flyuibtns = {rig.fly, rig.land};
  c->p_joystick = object(scene, "Joystick", true, rig.controls);
  c->touchjugaar = object(scene, "Touch Steer", true, rig.controls);
  rig.snake = object(scene, "Snake Hint", false, rig.controls);
  rig.car = object(scene, "Car Hint", false, rig.controls);
  c->Snakebtn = rig.snake;
  c->Carbtn = rig.car;
  rig.hint1 = object(scene, "Hint 1", false);
  rig.hint2 = object(scene, "Hint 2", false);
  c->showText1 = rig.hint1;
  c->showText2 = rig.hint2;
  rig.counter = text(scene, "Counter");
  rig.caption = text(scene, "Caption");
  rig.order = text(scene, "Order");
  c->TotalCarstext = rig.counter;
  c->leveltext = rig.caption;
  c->totalstatementtext = rig.order;
  c->statement = rig.statement;
  rig.missionDialog = object(scene, "Mission Dialog");
  rig.statementPanel = object(scene, "Mission Statement", true, rig.missionDialog);
  c->missionStatement = rig.statementPanel;
  c->transformeffects = {object(scene, "Effect", false)};
  c->Animrobot = object(scene, "Animrobot", false);
  c->UnlockHeliplane_text = object(scene, "Locked", false);

  rig.timebg = object(scene, "Countdown", false);
  rig.countdown = text(scene, "Time");
  // text() takes no parent, so the text is moved below the countdown panel here and shows or hides
  // with it.
  rig.countdown->gameObject().transform().setParent(&rig.timebg->transform());
  rig.pauseButton = object(scene, "Pause Button", false);

  // The dialogs.
  rig.success = object(scene, "Success", false);
  rig.failed = object(scene, "Failed", false);
  rig.timesup = object(scene, "Times Up", false);
  rig.gameover = object(scene, "Game Over", false);
  rig.paused = object(scene, "Paused", false);
  rig.finalTime = text(scene, "Final Time");
  GameDialogs* d = rig.dialogs;
  d->success = rig.success;
  d->failed = rig.failed;
  d->timesup = rig.timesup;
  d->gameover = rig.gameover;
  d->paused = rig.paused;
  d->timebg = rig.timebg;
  d->GameControls = rig.controls;
  d->rcccanvas = rig.drivePanel;
  d->btn_Paused = rig.pauseButton;
  d->buttonSound = clickClip();
  d->finalTime = rig.finalTime;
  rig.timer->timeTM = rig.countdown;
  rig.timer->buttonPaused = rig.pauseButton;
  rig.timer->GameControls = rig.controls;

  // The intro object (it stays active; the panel is its own object).
  GameObject* introObject = scene.createObject("Intro");
  auto* introSound = introObject->addComponent<platform::AudioSource>();
  introSound->playOnAwake = false;
  rig.intro = introObject->addComponent<startmission>();
  rig.briefing = text(scene, "Briefing", kBriefingAsBuilt);
  rig.intro->maincam = rig.robotCam;
  rig.intro->missionDialoge = rig.missionDialog;
  rig.intro->statementtxt = rig.briefing;
  rig.intro->btnsound = clickClip();
}

// These statics outlive a scene and a test, so without this a kill count or a pause left by one
// test would reach the next.
void resetSharedFlags() {
  GlobalScripts::CurrLevelIndex = 0;
  RoboTransformControler_KP::carshitcount = 0;
  RoboTransformControler_KP::flymode = false;
  startmission::again = true;
  TimeController::isGamePaused = false;
  TimeController::isTimeOver = false;
}

MissionTest::MissionTest() {
  platform::Prefs::install(&store);
  platform::AudioOutput::install(&audio);
  resetSharedFlags();
  click = clickClip();
  // Qualified because the member of the same name hides the function.
  musicClip = gametest::musicClip();

  auto empty = [](Scene&) {};
  // Scenes are added in list order so that a scene's position matches its index in the list;
  // startLevel loads the city by that position.
  for (int position = 0; position < static_cast<int>(scenelist::Names.size()); ++position) {
    const std::string name(scenelist::Names[static_cast<size_t>(position)]);
    if (position == scenelist::TheCity)
      runtime.scenes().add(name, [this](Scene& scene) { buildRig(scene, rig); });
    else
      runtime.scenes().add(name, empty);
  }
}

MissionTest::~MissionTest() {
  // This body runs before the members are destroyed, so the installed pointers do not outlast the
  // recorder and the store.
  platform::AudioOutput::install(nullptr);
  platform::Prefs::install(nullptr);
}

void MissionTest::startLevel(int level) {
  // Set before the load so that the scene's scripts find the level when they start.
  GlobalScripts::CurrLevelIndex = level;
  runtime.scenes().load(scenelist::TheCity);
  engine.frame(0.02f);
}

void MissionTest::run(float seconds, float dt) {
  // The tolerance absorbs float rounding in t, so 0.1 seconds at 0.05 runs two frames and not a
  // third. A time between steps rounds up: 0.12 runs three.
  for (float t = 0; t < seconds - 1e-4f; t += dt) engine.frame(dt);
}

void MissionTest::pressBack() {
  runtime.input().back(true);
  runtime.input().back(false);
}

}  // namespace gametest
