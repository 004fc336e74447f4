// The player's two ways to shoot: rockets from the current form's nozzle, and the held weapon
// button firing the selected launcher of the weapon set. Every shot schedules its own kill
// refresh six seconds later.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mission/GameDialogs.h"
#include "mission/RoboTransformControler_KP.h"
#include "packages/weaponsystem/WeaponLauncher.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "state/GlobalScripts.h"
#include "tests/platform/runtime/RuntimeFixture.h"
#include "weapons/Rocketbombing.h"
#include "weapons/WeaponController.h"

namespace {

using platform::GameObject;
using platform::Scene;
using platform::Time;
using platform::Vector3;
using platform::test::RuntimeFixture;

// The fixed frame step: 50 frames make one second.
constexpr float kDt = RuntimeFixture::kDt;

// A body without gravity, tagged so that the copies can be counted.
platform::Template projectileTemplate(const std::string& name, const std::string& tag) {
  // Name and tag are captured by value because the builder runs later, at each shot, when the
  // arguments are long gone.
  return {name, [name, tag](Scene& s) {
            GameObject* o = s.createObject(name);
            o->setTag(tag);
            o->addComponent<platform::SphereCollider>(0.1f);
            o->addComponent<platform::Rigidbody>()->setUseGravity(false);
            return o;
          }};
}

// Every form is animated; only the robot's firing plays an animation.
std::shared_ptr<platform::AnimatorController> formAnimation() {
  // The controller has one state and no transition that could use up the trigger, so a test can
  // still read "fireplay" with getBool after the shot.
  auto c = std::make_shared<platform::AnimatorController>();
  c->addParameter("fireplay", platform::AnimatorController::ParameterType::Trigger);
  c->addState("idle");
  return c;
}

// The controller object with its weapon set, the robot and the bike with their nozzles, the
// main camera's dialogs and the kill counter text.
class Firing : public ::testing::Test {
 protected:
  static constexpr int kFlashWeapon = 2;  // the one launcher with a muzzle flash

  // The store and the audio recorder are installed before a scene is built, so components find
  // them from their first frame. The level index and the hit count are static and outlive a test,
  // so they are reset here.
  Firing() {
    platform::Prefs::install(&store);
    platform::AudioOutput::install(&audio);
    GlobalScripts::CurrLevelIndex = 0;
    RoboTransformControler_KP::carshitcount = 0;
  }
  // The destructor body runs before the members are destroyed, so the global pointers are cleared
  // while the recorder and the store still exist.
  ~Firing() override {
    platform::AudioOutput::install(nullptr);
    platform::Prefs::install(nullptr);
  }

  // Builds the rig and runs its first frame; the controller's own start-up calls are cancelled
  // so that only the shots' refreshes are pending.
  void build(int level = 0) {
    // The level is set before the scene is built, so start-up code already sees it.
    GlobalScripts::CurrLevelIndex = level;
    world.build([&](Scene& s) { fill(s); });
    world.frames(1);
    // The cancel has to follow the first frame, because the start-up calls are scheduled during
    // it. Emptying the counter then makes any later text a sign of a refresh.
    controller->CancelInvoke();
    counter->setText("");
  }

  // Wires the whole rig by hand while the scene is being built, so that the references are in
  // place before the first frame runs.
  void fill(Scene& s) {
    GameObject* camera = s.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<GameDialogs>();

    GameObject* controls = s.createObject("Controller");
    controls->setTag("controls");
    controller = controls->addComponent<RoboTransformControler_KP>();
    weapons = controls->addComponent<WeaponController>();
    counter = s.createObject("Counter")->addComponent<platform::Text>();
    controller->TotalCarstext = counter;

    robot = RuntimeFixture::object(s, "robot", {0, 0, 0});
    animator = robot->addComponent<platform::Animator>(formAnimation());
    bike = RuntimeFixture::object(s, "bike", {20, 0, 0});
    bike->addComponent<platform::Animator>(formAnimation());
    controller->players = {robot, bike};
    for (GameObject* form : {robot, bike}) {
      // The nozzle is a child of its form, so turning the form turns the nozzle's forward axis
      // too. The tests look it up by this name.
      GameObject* nozzle = s.createObject("rocketnozzle", &form->transform());
      nozzle->transform().setLocalPosition({0, 1.5f, 0.5f});
      auto* source = nozzle->addComponent<platform::AudioSource>();
      source->playOnAwake = false;
      auto* launcher = nozzle->addComponent<Rocketbombing>();
      launcher->bullet = projectileTemplate("Rocket", "Rocket");
      launcher->muzzlePoint = &nozzle->transform();
      launcher->rocketsound = rocketSound;
      launcher->player = source;
    }

    for (int i = 0; i < WeaponController::kWeaponCount; ++i) {
      const std::string n = std::to_string(i);
      // The launchers are parked at x = -50, far from both forms, so a move to the nozzle shows up
      // in their position.
      GameObject* w = RuntimeFixture::object(s, "Weapon " + n, {-50, 0, 0});
      auto* gun = w->addComponent<packages::WeaponLauncher>();
      gun->fireRate = 0;  // one salvo a frame
      // Each launcher's pellets carry its index in their tag, which lets pellets() tell whose shot
      // it was.
      gun->projectile = projectileTemplate("Pellet", "Pellet " + n);
      gun->onShot = WeaponController::salvoHook();
      if (i == kFlashWeapon) {
        gun->projectilesPerSalvo = 3;
        gun->muzzleFlash = s.createObject("Flash", &w->transform());
        gun->muzzleFlash->setActive(false);
      }
      weapons->WeaponLists.push_back(w);
      weapons->roboweaponlist.push_back(s.createObject("Model " + n, &robot->transform()));
      weapons->images.push_back(
          platform::Sprite::solid("icon " + n, 4, 4, platform::Color{1, 1, 1, 1}));
    }
    GameObject* button = s.createObject("Weapon Button");
    buttonImage = button->addComponent<platform::Image>();
    weapons->weaponsbuttons = button;
  }

  // Runs `seconds` of frames and returns the game times at which the counter was rewritten.
  std::vector<double> refreshesWithin(float seconds) {
    std::vector<double> at;
    // The small margin absorbs the rounding of the summed float steps. One second must give 50
    // frames; a sum that ends just under 1 would otherwise add a 51st.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      world.frames(1);
      // Emptying the text after each frame means a refresh that writes the same value again is
      // still noticed. Two refreshes in one frame count as one.
      if (!counter->text().empty()) at.push_back(Time::time);
      counter->setText("");
    }
    return at;
  }

  // Counts the pellets of one launcher that are in the scene now, not the shots fired since the
  // start.
  static int pellets(int weapon) {
    return static_cast<int>(GameObject::countWithTag("Pellet " + std::to_string(weapon)));
  }

  platform::MemoryPreferenceStore store;
  platform::AudioRecorder audio;
  platform::LogCapture log;
  // Members are destroyed in reverse order, so the world goes before the log, the audio recorder
  // and the store declared above it.
  RuntimeFixture world;
  std::shared_ptr<const platform::AudioClip> rocketSound =
      platform::AudioClip::create("rocket", std::vector<float>(50, 0.0f), 1, 1000);

  RoboTransformControler_KP* controller = nullptr;
  WeaponController* weapons = nullptr;
  platform::Text* counter = nullptr;
  platform::Image* buttonImage = nullptr;
  platform::Animator* animator = nullptr;
  GameObject *robot = nullptr, *bike = nullptr;
};

// One launch: the form that fires, how it is turned, the speed given to its launcher, and whether
// firing should set the form's "fireplay" trigger.
struct RocketCase {
  const char* form;
  float yaw;    // of the form, degrees
  float speed;  // of its launcher
  bool fireAnimation;
};

// GoogleTest finds this overload by argument lookup and uses it to describe the parameter in
// failure messages.
void PrintTo(const RocketCase& c, std::ostream* os) {
  *os << c.form << " facing " << c.yaw << " at speed " << c.speed;
}

class Rockets : public Firing, public ::testing::WithParamInterface<RocketCase> {};

// Checks the rocket right after onfire(), before a frame can move it, and again after a second of
// flight. At speed 60 it must end 60 units along the nozzle's forward axis, give or take 0.05.
TEST_P(Rockets, LeaveTheNozzleAlongItsForwardAxisAtTheLaunchSpeed) {
  const RocketCase& c = GetParam();
  build();
  // Converting one side to std::string compares the text; comparing two char pointers would
  // compare addresses.
  GameObject* form = c.form == std::string("robot") ? robot : bike;
  form->transform().setEulerAngles({0, c.yaw, 0});
  platform::Transform* nozzle = form->transform().find("rocketnozzle");
  // The speed has to be set before onfire(), since the rocket is launched within that call.
  nozzle->gameObject().getComponent<Rocketbombing>()->speed = c.speed;
  controller->current_obj = form;

  controller->onfire();
  GameObject* rocket = GameObject::findWithTag("Rocket");
  ASSERT_NE(rocket, nullptr);
  EXPECT_LT(glm::distance(rocket->transform().position(), nozzle->position()), 1e-4f);
  EXPECT_LT(glm::distance(rocket->transform().forward(), nozzle->forward()), 1e-4f);
  const Vector3 start = rocket->transform().position();
  EXPECT_EQ(audio.count("rocket", platform::AudioEvent::Kind::OneShot), 1);
  EXPECT_EQ(form->getComponent<platform::Animator>()->getBool("fireplay"), c.fireAnimation);

  world.frames(50);  // one second
  const Vector3 travelled = rocket->transform().position() - start;
  EXPECT_LT(glm::distance(travelled, nozzle->forward() * c.speed), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(ByForm, Rockets,
                         ::testing::Values(RocketCase{"robot", 0, 10, true},
                                           RocketCase{"robot", 90, 60, true},
                                           RocketCase{"bike", -45, 10, false}));

// Takes the robot's means of firing away in two steps, first the launcher component and then the
// nozzle itself, by detaching it from the form. Each onfire() must return without a rocket, an
// animation trigger or a pending refresh; the eight seconds waited exceed the six-second delay.
TEST_F(Firing, AFormThatCannotFireShootsNothingAndSchedulesNothing) {
  build();
  controller->current_obj = robot;
  platform::Transform* nozzle = robot->transform().find("rocketnozzle");
  nozzle->gameObject().getComponent<Rocketbombing>()->destroy();
  world.frames(1);
  controller->onfire();  // a nozzle without a launcher
  nozzle->setParent(nullptr);
  world.frames(1);
  controller->onfire();  // no nozzle at all

  EXPECT_EQ(GameObject::findWithTag("Rocket"), nullptr);
  EXPECT_FALSE(animator->getBool("fireplay"));
  EXPECT_TRUE(refreshesWithin(8).empty());
}

// Shots at 0, 1 and 2 seconds must refresh at 6, 7 and 8. If a later shot replaced the pending
// call, fewer than three refreshes would be seen.
TEST_F(Firing, EachRocketSchedulesItsOwnRefreshSixSecondsLater) {
  build();
  controller->current_obj = bike;
  const double first = Time::time;
  std::vector<double> refreshes;
  for (int shot = 0; shot < 3; ++shot) {
    controller->onfire();
    // This also moves the clock on by the second that separates the shots, while still catching
    // any refresh that comes too early.
    for (double t : refreshesWithin(1)) refreshes.push_back(t);
  }
  for (double t : refreshesWithin(6)) refreshes.push_back(t);

  ASSERT_EQ(refreshes.size(), 3u);
  // The tolerance is one and a half frames, because a scheduled call can run only on a frame and
  // so may land slightly off the exact time.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(refreshes[i] - first, 6 + i, kDt * 1.5) << "shot " << i;
  EXPECT_EQ(counter->text(), "");  // each ran once
}

// With a fire rate of 0 the held button gives one pellet a frame, so three frames give three.
// Unlike a direct LaunchWeapon() call, the held button first brings the launcher to the nozzle;
// the robot's 30 degree turn makes the direction check meaningful. After release the count must
// stand still.
TEST_F(Firing, TheHeldWeaponButtonShootsFromTheNozzleEveryFrameUntilReleased) {
  build();
  controller->current_obj = robot;
  weapons->CurrentWeapon = 1;
  const platform::Transform* nozzle = robot->transform().find("rocketnozzle");
  robot->transform().setEulerAngles({0, 30, 0});

  weapons->onfireweapon(true);
  world.frames(3);
  EXPECT_EQ(pellets(1), 3);
  const platform::Transform& launcher = weapons->WeaponLists[1]->transform();
  EXPECT_LT(glm::distance(launcher.position(), nozzle->position()), 1e-4f);
  EXPECT_LT(glm::distance(launcher.forward(), nozzle->forward()), 1e-4f);

  weapons->onfireweapon(false);
  world.frames(3);
  EXPECT_EQ(pellets(1), 3);
  EXPECT_EQ(pellets(0) + pellets(2) + pellets(3), 0);
}

// One press of the change button: the selection before it, the current form, and the selection
// expected after it.
struct ChangeCase {
  int from;
  const char* form;
  int to;
  bool modelsFollow;  // only the robot shows the selected weapon's model
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << "weapon " << c.from << " on the " << c.form;
}

class WeaponChange : public Firing, public ::testing::WithParamInterface<ChangeCase> {};

// The selection and the button's icon advance on either form, wrapping from 3 to 0. The models
// hang on the robot and must stay as they were when the bike is current.
TEST_P(WeaponChange, CyclesTheSetTheIconAndTheRobotsModel) {
  const ChangeCase& c = GetParam();
  build();
  controller->current_obj = c.form == std::string("robot") ? robot : bike;
  weapons->CurrentWeapon = c.from;
  // No case ends on weapon 3, so a model that follows the selection can be told from one left
  // alone.
  const int shownBefore = 3;
  for (int i = 0; i < 4; ++i) weapons->roboweaponlist[i]->setActive(i == shownBefore);

  weapons->changeweaponsystem();
  EXPECT_EQ(weapons->CurrentWeapon, c.to);
  EXPECT_EQ(buttonImage->sprite, weapons->images[c.to]);
  const int shown = c.modelsFollow ? c.to : shownBefore;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(weapons->roboweaponlist[i]->activeSelf(), i == shown) << "model " << i;
}

INSTANTIATE_TEST_SUITE_P(
    ByWeapon, WeaponChange,
    ::testing::Values(ChangeCase{3, "robot", 0, true}, ChangeCase{0, "robot", 1, true},
                      ChangeCase{1, "bike", 2, false},
                      // A selection the scene left outside the set starts again at 0.
                      ChangeCase{7, "robot", 0, true}, ChangeCase{-2, "bike", 0, false}));

// Indices -1 and 4 lie just outside the set of four and must fire nothing, while 2 and 0 fire
// their own launcher and no other.
TEST_F(Firing, LaunchingAWeaponOutsideTheSetDoesNothing) {
  build();
  controller->current_obj = robot;
  struct Case {
    int index;
    int shot;  // the launcher that fires, -1 for none
  };
  const Case cases[] = {{-1, -1}, {4, -1}, {2, 2}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Pellets from earlier cases may still be in the scene, so each case compares against counts
    // taken just before its launch.
    int before[4];
    for (int i = 0; i < 4; ++i) before[i] = pellets(i);
    weapons->LaunchWeapon(c.index);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pellets(i) > before[i], i == c.shot) << "weapon " << i;
    world.frames(1);
  }
  // Launching never moves a launcher to the nozzle.
  EXPECT_EQ(weapons->WeaponLists[2]->transform().position(), Vector3(-50, 0, 0));

  // Neither does a held button whose selection lies outside the set, and it fires nothing.
  weapons->CurrentWeapon = 4;
  // The button stays held from here to the end of the test.
  weapons->onfireweapon(true);
  world.frames(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(weapons->WeaponLists[i]->transform().position(), Vector3(-50, 0, 0));

  // Without an argument LaunchWeapon() uses CurrentWeapon. No frame runs between the two counts,
  // so the held button adds nothing and the one new pellet comes from this call.
  weapons->CurrentWeapon = 3;
  const int before = pellets(3);
  weapons->LaunchWeapon();
  EXPECT_EQ(pellets(3), before + 1);
}

// Weapon 2 has a muzzle flash and three projectiles per salvo, so one launch must schedule 1 + 3 =
// 4 refreshes.
TEST_F(Firing, ASalvoSchedulesARefreshForTheFlashAndForEveryProjectile) {
  // Outside the level table the target is 0: every refresh finds it met and reports a success,
  // which makes each refresh countable.
  build(-1);
  controller->current_obj = robot;
  // Clearing the log drops whatever the build wrote, so the counts below start at the launch.
  log.clear();
  weapons->LaunchWeapon(kFlashWeapon);
  EXPECT_EQ(log.count("firebuttonin"), 1);
  EXPECT_EQ(pellets(kFlashWeapon), 3);

  // The two waits bracket the six-second delay: nothing may have run at about 5.9 seconds, and all
  // four refreshes must have run by about 6.1.
  world.frames(static_cast<int>(5.9f / kDt));
  EXPECT_EQ(log.count("misionsucess"), 0);
  world.frames(static_cast<int>(0.2f / kDt));
  EXPECT_EQ(log.count("misionsucess"), 4);
}

}  // namespace
