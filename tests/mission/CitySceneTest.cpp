// "The City 1" as the game builds it: what the controller and the dialogs are given, and a level
// played through its buttons from the statement to each dialog's way out.
#include "content/Scenes.h"
#include "mission/GameDialogs.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "player/SmoothFollow.h"
#include "state/GlobalScripts.h"
#include "state/SceneList.h"
#include "tests/mission/MissionRig.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Time;

// Loads the city scene through the game's own scene list and plays it by pressing visible buttons
// and running frames. A test that plays a level starts with load(), which selects the level, loads
// the scene and runs a frame; after that, objects are looked up by name or tag each time, so no
// pointer has to survive a scene change. The preference store and the audio recorder are installed
// before the scenes are registered and uninstalled in the destructor, while both still exist.
class City : public ::testing::Test {
 protected:
  City() {
    platform::Prefs::install(&store);
    platform::AudioOutput::install(&audio);
    resetSharedFlags();
    content::registerScenes(runtime.scenes());
  }
  ~City() override {
    platform::AudioOutput::install(nullptr);
    platform::Prefs::install(nullptr);
  }

  void load(int level) {
    content::selectLevel(level);
    runtime.scenes().load(scenelist::TheCity);
    // The frame lets the load take effect before a test looks anything up.
    engine.frame(0.02f);
  }
  void run(float seconds, float dt = 0.05f) {
    // The small slack absorbs rounding in the float sum: twenty steps of 0.05 may end a hair under
    // 1, and without it run(1) could take a 21st frame.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.frame(dt);
  }
  // Presses the visible button of that name, as a finger would, and runs the frame after it.
  void press(const char* name) {
    platform::Button* button = platform::UiSystem::findButton(name);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on to
    // its next line.
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->press()) << name;
    engine.frame(0.02f);
  }
  // Needs the whole chain of parents to be active, not just the object itself; an object that is
  // not found counts as not visible.
  bool visible(const char* name) const {
    GameObject* o = GameObject::find(name);
    return o && o->activeInHierarchy();
  }
  RoboTransformControler_KP* controller() const {
    GameObject* o = GameObject::findWithTag("controls");
    return o ? o->getComponent<RoboTransformControler_KP>() : nullptr;
  }
  GameObject* camera() const { return GameObject::findWithTag("MainCamera"); }

  platform::MemoryPreferenceStore store;
  platform::AudioRecorder audio;
  platform::LogCapture log;
  // Declared after the store, the audio recorder and the log, so it is destroyed before them and
  // they are there for whatever the scene does on its way out.
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
};

TEST_F(City, SceneListHoldsTheSixScenesInOrder) {
  ASSERT_EQ(runtime.scenes().count(), 6);
  for (int p = 0; p < 6; ++p)
    EXPECT_EQ(runtime.scenes().nameAt(p), scenelist::Names[static_cast<size_t>(p)]);
  // Positions count from zero, so 4 is the fifth of the six scenes.
  EXPECT_EQ(runtime.scenes().positionOf("The City 1"), 4);
}

TEST_F(City, EveryLevelIsSetUpWithoutSceneErrors) {
  // Indexes 0 to 4 have a target group of their own; 5, 9, 10 and -1 lie outside that range and
  // must load just as cleanly, with no group active.
  for (int level : {0, 1, 2, 3, 4, 5, 9, 10, -1}) {
    // One runtime serves the whole loop, so the log is emptied to tie any warning to the level
    // being loaded.
    log.clear();
    load(level);
    RoboTransformControler_KP* c = controller();
    ASSERT_NE(c, nullptr);
    for (const std::string& line : log.lines())
      EXPECT_EQ(line.find("warning"), std::string::npos) << line;
    EXPECT_GE(c->Levels.size(), 5u);
    EXPECT_GE(c->players.size(), 5u);
    EXPECT_EQ(c->players[0]->name(), "robot");
    EXPECT_EQ(c->players[1]->name(), "leopard");
    int activeGroups = 0;
    for (GameObject* group : c->targets) activeGroups += group->activeSelf() ? 1 : 0;
    EXPECT_EQ(activeGroups, level >= 0 && level <= 4 ? 1 : 0) << "level " << level;
    if (level >= 0 && level <= 4) {
      // More enemies than the level's kill target: a miss or a wreck lost off the map still
      // leaves the target reachable.
      EXPECT_GT(c->targets[static_cast<size_t>(level)]->transform().childCount(), c->totalcarhit);
    }
  }
}

TEST_F(City, CameraCarriesTheDialogsAndADisabledCountdown) {
  load(0);
  GameObject* cam = camera();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->name(), "Main Camera");
  EXPECT_NE(cam->getComponent<GameDialogs>(), nullptr);
  ASSERT_NE(cam->getComponent<TimeController>(), nullptr);
  EXPECT_FALSE(cam->getComponent<TimeController>()->enabled());
  EXPECT_TRUE(cam->getComponent<platform::AudioSource>()->isPlaying());
}

TEST_F(City, LevelPlaysFromTheStatementThroughPauseToEachWayOut) {
  load(0);
  EXPECT_TRUE(visible("Mission Statement"));
  EXPECT_FALSE(visible("Pause Button"));
  // Just past the five seconds the statement panel stays up.
  run(5.1f);
  EXPECT_FALSE(visible("Mission Statement"));
  // The briefing and the start button outlast the statement: a slow reader keeps the briefing.
  EXPECT_TRUE(visible("Start Button"));
  ASSERT_TRUE(visible("Briefing"));
  EXPECT_EQ(GameObject::find("Briefing")->getComponent<platform::Text>()->text(),
            startmission::statementFor(0));

  press("Start Button");
  EXPECT_FALSE(visible("Start Button"));
  EXPECT_TRUE(visible("Pause Button") && visible("Countdown") && visible("Game Controls"));
  EXPECT_TRUE(camera()->getComponent<player::SmoothFollow>()->enabled());
  // With the 0.02 second frame run by the press, about 1.02 seconds have passed since the start
  // button; the 06:39 expected below is 399 seconds left.
  run(1);
  GameObject* time = GameObject::find("Time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->getComponent<platform::Text>()->text(), "06:39");

  press("Pause Button");
  EXPECT_TRUE(visible("Paused Dialog"));
  EXPECT_EQ(Time::timeScale, 0);
  // The press runs a frame while the time scale is 0, so buttons have to work with game time
  // frozen.
  press("Resume Button");
  EXPECT_FALSE(visible("Paused Dialog"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(visible("Pause Button"));

  press("Pause Button");
  // Leaves straight from the pause, so the scene change must go through although the time scale
  // was 0 when the button was pressed.
  press("Menu Button");
  EXPECT_EQ(runtime.scenes().currentPosition(), scenelist::MissionSelection);
}

// One way out of the level: the dialog's object name, which also picks the call that opens it, the
// button to press, and the scene position that must follow.
struct WayOut {
  const char* dialog;
  const char* button;
  int position;
};

// City is already a Test, so only the parameter interface is added; TestWithParam would bring in a
// second Test base.
class CityWayOut : public City, public ::testing::WithParamInterface<WayOut> {};

TEST_P(CityWayOut, DialogButtonLeadsToItsScene) {
  const WayOut& w = GetParam();
  // A level other than 0, so an index reset to zero on the way out would show in the last check.
  load(1);
  press("Start Button");
  GameDialogs* dialogs = camera()->getComponent<GameDialogs>();
  const std::string which = w.dialog;
  // The dialog is opened by a direct call instead of by playing to that outcome. A name that
  // matches none of these opens nothing, and the visibility check below then fails.
  if (which == "Success Dialog") dialogs->Dia_Success();
  if (which == "Failed Dialog") dialogs->Dia_Failed();
  if (which == "Times Up Dialog") dialogs->Dia_TimesUp();
  if (which == "Game Over Dialog") dialogs->Dia_GameOver();
  EXPECT_TRUE(visible(w.dialog));
  press(w.button);
  // press() has already run the frame that changes the scene, so the position can be read at once.
  EXPECT_EQ(runtime.scenes().currentPosition(), w.position);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
}

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// WayOut; without it a failing row would be printed as raw bytes.
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.dialog << " / " << w.button; }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CityWayOut,
    ::testing::Values(WayOut{"Success Dialog", "Next Button", scenelist::PlayerSelection},
                      WayOut{"Success Dialog", "Menu Button", scenelist::MissionSelection},
                      WayOut{"Success Dialog", "Restart Button", scenelist::TheCity},
                      WayOut{"Failed Dialog", "Restart Button", scenelist::TheCity},
                      WayOut{"Times Up Dialog", "Menu Button", scenelist::MissionSelection},
                      WayOut{"Game Over Dialog", "Restart Button", scenelist::TheCity}));

}  // namespace
}  // namespace gametest
