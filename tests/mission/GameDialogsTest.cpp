// The result dialogs: the unlock bookkeeping of a win, what each dialog shows and freezes, the
// back key, resuming, and where the navigation buttons lead.
#include <algorithm>
#include <functional>

#include "mission/MissionFail.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "state/GlobalScripts.h"
#include "state/PrefKeys.h"
#include "state/SceneList.h"
#include "tests/mission/MissionRig.h"

namespace gametest {
namespace {

using platform::Prefs;
using platform::Time;

// The three stored unlock counters, compared as one value so that a success that changes the wrong
// one fails as well.
struct Progress {
  int tank1, tank2, levelOpen;
  bool operator==(const Progress&) const = default;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failure would show raw bytes.
void PrintTo(const Progress& p, std::ostream* os) {
  *os << "Tank1=" << p.tank1 << " Tank2=" << p.tank2 << " LevelOpen=" << p.levelOpen;
}

struct UnlockCase {
  int level;
  Progress before, after;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << "level index " << c.level << " from ";
  PrintTo(c.before, os);
}

// Levels 0 to 4 count in Tank1 and levels 5 to 9 in Tank2. Winning the highest open level stores
// the next count: level 2 with Tank1 at 3 gives 4, level 6 with Tank2 at 2 gives 3. The last level
// of each mission accepts a count of 4 or 5 and stores 6, and LevelOpen is raised to at least 2
// after level 4 and at least 3 after level 9.
const UnlockCase kUnlocks[] = {
    {0, {1, 0, 1}, {2, 0, 1}},  // the highest open level opens the next
    {0, {3, 0, 1}, {3, 0, 1}},  // a replay opens nothing
    {1, {2, 0, 1}, {3, 0, 1}},
    {2, {3, 0, 1}, {4, 0, 1}},
    {2, {5, 0, 1}, {5, 0, 1}},
    {3, {4, 0, 1}, {5, 0, 1}},
    {4, {4, 0, 1}, {6, 0, 2}},  // the last level of mission 1 stores 6
                                // and opens mission 2
    {4, {5, 0, 2}, {6, 0, 2}},
    {4, {3, 0, 3}, {3, 0, 3}},  // below 4 it stays; a higher mission
                                // count stays
    {5, {6, 1, 2}, {6, 2, 2}},
    {6, {6, 2, 2}, {6, 3, 2}},
    {7, {6, 3, 2}, {6, 4, 2}},
    {8, {6, 4, 2}, {6, 5, 2}},
    {8, {6, 2, 2}, {6, 2, 2}},
    {9, {6, 5, 2}, {6, 6, 3}},
    {9, {6, 3, 1}, {6, 3, 3}},  // the mission count rises even when the level count does not
    {9, {6, 4, 4}, {6, 6, 4}},
    {10, {1, 1, 1}, {1, 1, 1}},  // outside the table nothing is written
    {-1, {1, 1, 1}, {1, 1, 1}},
};

// MissionTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Unlocks : public MissionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, SuccessStoresTheNextUnlock) {
  const UnlockCase& c = GetParam();
  startLevel(c.level);
  // Written after the level has started, so the case's values are what Dia_Success finds, whatever
  // the start may have stored.
  Prefs::SetInt(prefkeys::Tank1, c.before.tank1);
  Prefs::SetInt(prefkeys::Tank2, c.before.tank2);
  Prefs::SetInt(prefkeys::LevelOpen, c.before.levelOpen);

  rig.dialogs->Dia_Success();
  const Progress after{Prefs::GetInt(prefkeys::Tank1), Prefs::GetInt(prefkeys::Tank2),
                       Prefs::GetInt(prefkeys::LevelOpen)};
  EXPECT_EQ(after, c.after);
  EXPECT_TRUE(rig.success->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(startmission::again);
  EXPECT_TRUE(TimeController::isGamePaused);
}

INSTANTIATE_TEST_SUITE_P(ByLevel, Unlocks, ::testing::ValuesIn(kUnlocks));

class Dialogs : public MissionTest {
 protected:
  // Starts level `level` and hands over to the player as the start button does.
  void play(int level = 0) {
    startLevel(level);
    rig.intro->StartMission();
    // StartMission leaves `startmission::again` set until its sequence resumes at the end of the
    // next frame. Until then the back key does not pause, so the tests wait this out before they
    // act as the player.
    run(0.2f);
  }
  // Returns the log from the first line equal to `first` to its end. If there is no such line the
  // result is empty, so a comparison fails cleanly.
  std::vector<std::string> linesFrom(const std::string& first) const {
    const auto& lines = log.lines();
    auto it = std::find(lines.begin(), lines.end(), first);
    return {it, lines.end()};
  }
  // True only when all three are shown, so an expected false tells that at least one is hidden,
  // not that each of them is.
  bool playVisible() const {
    return rig.pauseButton->activeSelf() && rig.timebg->activeSelf() && rig.controls->activeSelf();
  }
};

TEST_F(Dialogs, SuccessWritesItsDiagnosticLinesInOrder) {
  play(4);
  Prefs::SetInt(prefkeys::Tank1, 5);
  Prefs::SetInt(prefkeys::Tank2, 3);
  Prefs::SetInt(prefkeys::LevelOpen, 1);
  rig.dialogs->Dia_Success();
  // Each line is a label with its value run on: "Tank23" is Tank2 at 3, and "CurrLevelIndex4" is
  // level index 4. The mission count goes from 1 before to 2 after, because level 4 ends the first
  // mission.
  EXPECT_EQ(linesFrom("misionsucess"),
            (std::vector<std::string>{"misionsucess", "Tank23", "CurrLevelIndex4", "levelopen1",
                                      "levelopenbefore1", "levelopenafter2", "0"}));
}

TEST_F(Dialogs, SuccessOpensOnceAndAFailureAfterItChangesNothing) {
  play(0);
  Prefs::SetInt(prefkeys::Tank1, 1);
  rig.dialogs->Dia_Success();
  // Fatal, since the check for a second write below means nothing unless the first success wrote.
  ASSERT_EQ(Prefs::GetInt(prefkeys::Tank1), 2);
  EXPECT_FALSE(playVisible());

  // Put the store back: a second success must not write again, and only logs.
  Prefs::SetInt(prefkeys::Tank1, 1);
  log.clear();
  rig.dialogs->Dia_Success();
  EXPECT_EQ(Prefs::GetInt(prefkeys::Tank1), 1);
  // A repeated success logs the first three lines and stops before the "levelopen" ones. "Tank20"
  // is Tank2 at 0, which this test never sets.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"misionsucess", "Tank20", "CurrLevelIndex0"}));

  // The failure still logs its line, but its dialog must not cover the success already shown.
  rig.dialogs->Dia_Failed();
  EXPECT_TRUE(log.contains("misionfail"));
  EXPECT_FALSE(rig.failed->activeSelf());
  EXPECT_TRUE(rig.success->activeSelf());
}

TEST_F(Dialogs, FailureFreezesAndCanOpenAgain) {
  play(0);
  rig.dialogs->Dia_Failed();
  EXPECT_TRUE(rig.failed->activeSelf());
  EXPECT_FALSE(playVisible());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(startmission::again);
  EXPECT_TRUE(TimeController::isGamePaused);
  // Closed by hand and asked for again: unlike the success, a failure has no limit of one opening.
  rig.failed->setActive(false);
  rig.dialogs->Dia_Failed();
  EXPECT_TRUE(rig.failed->activeSelf());
}

TEST_F(Dialogs, TimeUpFreezesHidesTheControlsAndEndsTheTimeRestore) {
  play(0);
  // A time restore is left pending when the time runs out; Dia_TimesUp has to end it, or it would
  // go on behind the dialog.
  rig.dialogs->StartSequence(&GameDialogs::TimeNormilization, 1.0f);
  rig.dialogs->Dia_TimesUp();
  EXPECT_TRUE(rig.timesup->activeSelf());
  EXPECT_FALSE(playVisible());
  EXPECT_FALSE(rig.drivePanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(startmission::again);
  EXPECT_TRUE(TimeController::isGamePaused);
  // The clock is released so that the run below really moves game time. In frozen time the missing
  // "Ended" line would prove nothing.
  Time::timeScale = 1;
  run(2);
  EXPECT_TRUE(log.contains("Corotuine called"));
  EXPECT_FALSE(log.contains("Corotuine Ended"));
}

TEST_F(Dialogs, GameOverKeepsTheTimeScale) {
  play(0);
  rig.dialogs->Dia_GameOver();
  EXPECT_TRUE(rig.gameover->activeSelf());
  // The only result dialog here that leaves time running, though it sets the same two flags as the
  // others.
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(startmission::again);
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_FALSE(rig.pauseButton->activeSelf());
  EXPECT_TRUE(log.contains("Ads "));
}

TEST_F(Dialogs, ResumeRestoresPlayButNotTheCarControls) {
  play(0);
  // Shown beforehand, so that finding it hidden after the resume is a real result.
  rig.drivePanel->setActive(true);
  rig.timer->Pasue();
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_FALSE(playVisible());
  EXPECT_EQ(Time::timeScale, 0);
  const int playsBefore = audio.count("music", platform::AudioEvent::Kind::Play);

  rig.dialogs->Btn_Resume();
  EXPECT_FALSE(rig.paused->activeSelf());
  EXPECT_TRUE(playVisible());
  EXPECT_FALSE(rig.drivePanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(startmission::again);
  EXPECT_FALSE(TimeController::isGamePaused);
  // Compared with the count taken while paused: resuming starts the music exactly once.
  EXPECT_EQ(audio.count("music", platform::AudioEvent::Kind::Play), playsBefore + 1);
}

TEST_F(Dialogs, BackKeyDuringTheIntroOrADialogOnlyClicks) {
  startLevel(0);  // the intro: the start button has not been pressed
  int before = clicks();
  pressBack();
  frame();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_FALSE(rig.paused->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);

  rig.intro->StartMission();
  run(0.2f);
  rig.dialogs->Dia_Success();
  // Counted afresh, because the start button has clicked since the first count.
  before = clicks();
  pressBack();
  frame();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_FALSE(rig.paused->activeSelf());
}

TEST_F(Dialogs, BackKeyInPlayPauses) {
  play(0);
  const int before = clicks();
  pressBack();
  frame();
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_FALSE(playVisible());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(startmission::again);
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_EQ(clicks(), before + 2);  // the key's click and the pause dialog's
}

TEST_F(Dialogs, GoingToTheBackgroundPausesPlayAsThePauseButtonDoes) {
  // The frame after each change of focus gives the game the chance to react before anything is
  // checked.
  auto away = [this] {
    runtime.input().focus(false);
    frame();
  };
  auto back = [this] {
    runtime.input().focus(true);
    frame();
  };
  // The intro: nothing but the audio device (the app's) pauses.
  startLevel(0);
  away();
  back();
  EXPECT_FALSE(rig.paused->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);

  // In play: the pause dialog, as the pause button opens it; coming back leaves it up.
  rig.intro->StartMission();
  run(0.2f);
  away();
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_FALSE(playVisible());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_TRUE(startmission::again);
  back();
  // Two more seconds after the return show that nothing resumes the game by itself later on.
  run(2);
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);

  // Over a dialog: the dialog stays as it is.
  rig.dialogs->Btn_Resume();
  run(0.2f);
  // With the failure showing, losing the focus must not put the pause dialog on top of it.
  rig.dialogs->Dia_Failed();
  away();
  back();
  EXPECT_TRUE(rig.failed->activeSelf());
  EXPECT_FALSE(rig.paused->activeSelf());
}

TEST_F(Dialogs, RecordedTimeStandsStillWhileFrozen) {
  play(0);
  EXPECT_EQ(rig.finalTime->text(), "Time recorded: 0 Sec");
  // The 2.5 s come after the 0.2 s that play() runs, yet the text says 2: whole seconds are
  // counted and the fraction is dropped.
  run(2.5f);
  EXPECT_EQ(rig.finalTime->text(), "Time recorded: 2 Sec");
  rig.timer->Pasue();
  // Ten seconds of frames at time scale 0 add nothing to the record.
  run(10);
  EXPECT_EQ(rig.finalTime->text(), "Time recorded: 2 Sec");
}

TEST_F(Dialogs, OffersResumeOrFail) {
  play(0);
  rig.dialogs->GameResume();
  EXPECT_TRUE(playVisible());
  // `cross` turns the offer down, which leads to the failure dialog.
  rig.dialogs->cross();
  EXPECT_TRUE(rig.failed->activeSelf());
}

struct NavigationCase {
  const char* name;
  // A pointer to the button's handler, so one test body serves all the buttons.
  void (GameDialogs::*button)();
  int position;
  float timeScale;
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

// Dia_Failed has frozen time before the button is pressed, so 0 means the value is simply carried
// over, and 1 for the restart is the city's own doing.
const NavigationCase kNavigation[] = {
    {"Main", &GameDialogs::Btn_Main, scenelist::MissionSelection, 0},
    {"Restart", &GameDialogs::Btn_Restart, scenelist::TheCity, 1},
    {"Next", &GameDialogs::Btn_Next, scenelist::PlayerSelection, 0},
};

class Navigation : public Dialogs, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, ButtonClicksAndLoadsItsScene) {
  const NavigationCase& c = GetParam();
  play(2);
  rig.dialogs->Dia_Failed();
  const int before = clicks();
  std::invoke(c.button, rig.dialogs);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(log.count("插屏广告"), 1);  // the interstitial advert is asked for once
  // The position is read after a frame, which gives the requested load time to take effect.
  frame();
  EXPECT_EQ(runtime.scenes().currentPosition(), c.position);
  // The city sets the time scale back to 1 itself; the other screens are left frozen here.
  EXPECT_EQ(Time::timeScale, c.timeScale);
  // The chosen level must survive the change of scene, or a restart would begin another level.
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Navigation, ::testing::ValuesIn(kNavigation),
                         [](const ::testing::TestParamInfo<NavigationCase>& info) {
                           // The case name becomes the end of the test name, such as
                           // ButtonClicksAndLoadsItsScene/Main. GoogleTest needs these to be
                           // unique and free of spaces.
                           return info.param.name;
                         });

TEST_F(Dialogs, FailTriggerFailsOnlyForThePlayer) {
  play(0);
  platform::GameObject* zone = engine.activeScene().createObject("Fail Zone");
  auto* trigger = zone->addComponent<MissionFail>();
  platform::GameObject* traffic = engine.activeScene().createObject("Traffic");
  traffic->setTag("TrafficCar");
  auto* trafficBox = traffic->addComponent<platform::BoxCollider>();
  // The trigger is called directly, so the boxes need not touch and no physics step is run.
  trigger->onTriggerEnter(*trafficBox);
  EXPECT_FALSE(rig.failed->activeSelf());
  EXPECT_FALSE(log.contains("col"));

  auto* playerBox = rig.robot->addComponent<platform::BoxCollider>();
  // The tag has to be set before the call: it is what makes this collider the player's.
  rig.robot->setTag("Player");
  trigger->onTriggerEnter(*playerBox);
  EXPECT_TRUE(log.contains("col"));
  EXPECT_TRUE(rig.failed->activeSelf());
}

}  // namespace
}  // namespace gametest
