// From a fresh store through the real scenes by pointer presses: the main menu, the robot
// selection, the mission grid, the first level grid and its loading bar, into the city scene
// with the first level chosen. Screens of several shapes, as phones and windows have them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/frontend/ScreenFixture.h"

using namespace platform;
using fronttest::Calls;

namespace {

class MenuToLevelTest : public ::testing::TestWithParam<Vector2>, public fronttest::ScreenFixture {
 protected:
  MenuToLevelTest() : ScreenFixture(content::registerScenes) {}
};

TEST_P(MenuToLevelTest, FromTheMenuIntoTheFirstLevel) {
  const Vector2 screen = GetParam();
  runtime->input().screenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  channel("Other");
  runtime->scenes().load(0);  // as the program starts
  frames(20);
  ASSERT_EQ(sceneName(), "MainMenu3");

  tap("Canvas/Play");
  frames(2);
  ASSERT_EQ(sceneName(), "PlayerSelection");

  tap("Canvas/Play");  // robot 0, always unlocked
  frames(2);
  ASSERT_EQ(sceneName(), "MissionSelection");

  tap("Canvas/Missions/Mission1");
  frames(2);
  ASSERT_EQ(sceneName(), "MissionOneLevels");

  tap("Canvas/Levels/Level1");
  EXPECT_TRUE(active("Canvas/Loading"));
  const double pressed = Time::time;
  // The city is prepared on the loader thread meanwhile; once the bar is full the frames go on
  // until the preparation is done (a slow machine may need a while of real time).
  Image* bar = component<Image>("Canvas/Loading/Bar/Fill");
  for (int i = 0; i < 20000 && sceneName() == "MissionOneLevels"; ++i) {
    if (bar->fillAmount() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    frame();
  }
  ASSERT_EQ(sceneName(), "The City 1");
  EXPECT_GE(Time::time - pressed, 5.0);
  frames(5);

  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
  EXPECT_EQ(prefs.getInt("Robot"), 0);
  EXPECT_EQ(prefs.getInt("0"), 1);
  EXPECT_EQ(prefs.getInt("LevelOpen"), 1);
  EXPECT_EQ(prefs.getInt("Tank1"), 1);
  EXPECT_EQ(prefs.getString("VersionNum"), "Other");
  // The menu's channel request, then one interstitial each from Play, the robot and the level.
  const Calls calls = host.calls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + 4),
            (Calls{{"Version", {}}, {"ChaPing", {}}, {"ChaPing", {}}, {"ChaPing", {}}}));
  EXPECT_EQ(clicks(), 3) << "Play, the mission and the level click; the robot selection does not";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuToLevelTest,
                         ::testing::Values(Vector2(1280, 720), Vector2(2400, 1080),
                                           Vector2(1024, 768), Vector2(800, 480)),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
