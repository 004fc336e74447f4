// The countdown: its display, time-up once, standing still while paused, and the limit of a
// level index the table does not list.
#include "state/GlobalScripts.h"
#include "tests/mission/MissionRig.h"

namespace gametest {
namespace {

using platform::Time;

class Countdown : public MissionTest {
 protected:
  // Starts level `level` and enables the countdown as the intro does.
  void begin(int level = 0) {
    startLevel(level);
    rig.intro->StartMission();
    frame(0.02f);
  }
  // What the display shows for `seconds` remaining (the countdown held still).
  std::string shows(float seconds) {
    TimeController::isGamePaused = true;
    rig.timer->timeToCompleteLevel = seconds;
    frame();
    return rig.countdown->text();
  }
};

struct DisplayCase {
  float remaining;
  const char* text;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.remaining << " s"; }

class Display : public Countdown, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(Display, ShowsMinutesAndSecondsWithALeadingZero) {
  begin();
  EXPECT_EQ(shows(GetParam().remaining), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Remaining, Display,
                         ::testing::Values(DisplayCase{400, "06:40"}, DisplayCase{65.5f, "01:05"},
                                           DisplayCase{9, "00:09"}, DisplayCase{10, "00:10"},
                                           DisplayCase{599.9f, "09:59"}, DisplayCase{600, "010:00"},
                                           DisplayCase{0.4f, "00:00"},
                                           DisplayCase{-0.01f, "00:00"}));

TEST_F(Countdown, StartsAtTheLevelLimitOnTheFirstEnabledFrame) {
  startLevel(0);
  run(1);
  EXPECT_EQ(rig.countdown->text(), "");  // disabled during the intro: never written
  rig.intro->StartMission();
  frame(0.5f);
  EXPECT_EQ(rig.countdown->text(), "06:40");
  EXPECT_FALSE(TimeController::isGamePaused);
  run(1.5f);
  EXPECT_EQ(rig.countdown->text(), "06:38");
  EXPECT_TRUE(audio.count("music", platform::AudioEvent::Kind::Play) > 0);
  EXPECT_TRUE(rig.music->loop);
}

TEST_F(Countdown, LevelIndexOutsideTheTableGetsTheDefaultLimit) {
  for (int level : {-1, 12, 13, 1000}) {
    begin(level);
    EXPECT_EQ(rig.timer->timeToCompleteLevel, 400 - 0.02f) << "level " << level;
    EXPECT_EQ(rig.countdown->text(), "06:40") << "level " << level;
  }
}

TEST_F(Countdown, TimeUpOpensOnceAndTheDisplayReadsZero) {
  begin();
  rig.timer->timeToCompleteLevel = 0.1f;
  run(0.3f);
  EXPECT_TRUE(rig.timesup->activeSelf());
  EXPECT_TRUE(TimeController::isTimeOver);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_LT(rig.timer->timeToCompleteLevel, 0);
  EXPECT_GE(rig.timer->timeToCompleteLevel, -0.05f - 1e-4f);  // never more than one frame below 0

  // Even with the game running again the dialog is not reopened.
  rig.timesup->setActive(false);
  Time::timeScale = 1;
  TimeController::isGamePaused = false;
  run(1);
  EXPECT_FALSE(rig.timesup->activeSelf());
  EXPECT_EQ(rig.countdown->text(), "00:00");
}

TEST_F(Countdown, PausedTheTimeStandsButTheDisplayIsRewritten) {
  begin();
  TimeController::isGamePaused = true;
  const float held = rig.timer->timeToCompleteLevel;
  rig.countdown->setText("scribbled");
  run(3);
  EXPECT_EQ(rig.timer->timeToCompleteLevel, held);
  EXPECT_EQ(rig.countdown->text(), "06:39");
}

TEST_F(Countdown, AfterASuccessNoTimeUpFollows) {
  begin();
  rig.timer->timeToCompleteLevel = 0.5f;
  rig.dialogs->Dia_Success();
  Time::timeScale = 1;  // even if something unfroze the game
  run(2);
  EXPECT_FALSE(rig.timesup->activeSelf());
  EXPECT_FALSE(TimeController::isTimeOver);
}

TEST_F(Countdown, PauseButtonPausesAndHidesThePlayControls) {
  begin();
  rig.timer->Pasue();
  EXPECT_TRUE(rig.paused->activeSelf());
  EXPECT_TRUE(TimeController::isGamePaused);
  EXPECT_TRUE(startmission::again);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_FALSE(rig.pauseButton->activeSelf());
  EXPECT_FALSE(rig.controls->activeSelf());
  EXPECT_FALSE(rig.timebg->activeSelf());
}

TEST_F(Countdown, DelayOpensTheTimeUpDialogAfterItsWait) {
  begin();
  rig.timer->StartSequence(&TimeController::Delay, 1.0f);
  run(0.9f);
  EXPECT_FALSE(rig.timesup->activeSelf());
  run(0.2f);
  EXPECT_TRUE(rig.timesup->activeSelf());
}

}  // namespace
}  // namespace gametest
