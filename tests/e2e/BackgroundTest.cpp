// Going to the background and back, over and over, in every state a level passes through: the
// front end, the city's load, its intro, play and the countdown's last seconds. The real scenes,
// driven by the focus events the program feeds when its window loses and regains focus.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "mission/GameDialogs.h"
#include "mission/TimeController.h"
#include "platform/ui/Text.h"
#include "tests/frontend/ScreenFixture.h"

using namespace platform;

namespace {

constexpr int kCycles = 1000;

class BackgroundTest : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  BackgroundTest() : ScreenFixture(content::registerScenes) {}

  void away() {
    runtime->input().focus(false);
    frame();
  }
  void back() {
    runtime->input().focus(true);
    frame();
  }
  // Presses the button with this object name at the point a finger would.
  void press(const char* name) {
    const auto at = UiSystem::pressPoint(name);
    ASSERT_TRUE(at) << name << " is not on screen";
    runtime->input().pointerDown(*at);
    runtime->input().pointerUp(*at);
    frame();
  }
  GameObject* camera() { return GameObject::find("Main Camera"); }
  bool pauseDialogUp() {
    GameObject* paused = camera()->getComponent<GameDialogs>()->paused;
    return paused->activeInHierarchy();
  }
};

TEST_F(BackgroundTest, ALevelSurvivesComingAndGoingInEveryState) {
  runtime->input().screenSize(1280, 720);
  channel("Other");
  runtime->scenes().load(0);
  frames(20);

  // The front end goes on as it was.
  for (int i = 0; i < kCycles; ++i) {
    away();
    back();
  }
  ASSERT_EQ(sceneName(), "MainMenu3");
  EXPECT_EQ(Time::timeScale, 1);

  tap("Canvas/Play");
  frames(2);
  tap("Canvas/Play");
  frames(2);
  tap("Canvas/Missions/Mission1");
  frames(2);
  tap("Canvas/Levels/Level1");

  // The city's load, with several absences in each frame: it completes all the same.
  Image* bar = component<Image>("Canvas/Loading/Bar/Fill");
  int cycles = 0;
  for (int i = 0; i < 20000 && sceneName() == "MissionOneLevels"; ++i) {
    if (bar->fillAmount() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    for (int k = 0; k < 4; ++k, ++cycles) {
      runtime->input().focus(false);
      runtime->input().focus(true);
    }
    frame();
  }
  ASSERT_EQ(sceneName(), "The City 1");
  EXPECT_GE(cycles, kCycles);
  frames(5);

  // The intro: the statement stays up and nothing pauses.
  for (int i = 0; i < kCycles; ++i) {
    away();
    back();
  }
  EXPECT_FALSE(pauseDialogUp());
  EXPECT_EQ(Time::timeScale, 1);
  press("Start Button");
  frames(5);

  // In play each absence pauses as the pause button does; coming back leaves the dialog up.
  for (int i = 0; i < kCycles; ++i) {
    away();
    ASSERT_TRUE(pauseDialogUp()) << "cycle " << i;
    ASSERT_EQ(Time::timeScale, 0);
    back();
    ASSERT_TRUE(pauseDialogUp()) << "cycle " << i;
    press("Resume Button");
    ASSERT_FALSE(pauseDialogUp()) << "cycle " << i;
  }

  // The countdown's last seconds: a long absence takes none of them.
  auto* countdown = camera()->getComponent<TimeController>();
  countdown->timeToCompleteLevel = 3;
  frames(2);
  const std::string shown = countdown->timeTM->text();
  away();
  frames(10000);
  back();
  for (int i = 0; i < kCycles; ++i) {
    away();
    back();
  }
  frames(2);
  EXPECT_EQ(countdown->timeTM->text(), shown);
  EXPECT_TRUE(pauseDialogUp());
  // Resumed, the level runs out of time as it would have.
  press("Resume Button");
  seconds(4);
  EXPECT_TRUE(camera()->getComponent<GameDialogs>()->timesup->activeInHierarchy());
}

}  // namespace
