// The mission grid and the two level grids: which buttons the progress opens and what is
// written back, the highlights, the buttons' adverts and level indices, the video unlock, the
// back key and the loading bar in front of the city scene.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"
#include "tests/frontend/ScreenFixture.h"

using namespace platform;
using fronttest::Calls;

namespace {

using Keys = std::map<std::string, int>;

// These tests store progress in the preferences, open a grid scene, press buttons found by their
// path in the scene, and read back the button states, preferences, host calls, log and scene name.
// Progress goes in before the scene is opened, because the grid sets its buttons from it and
// writes the clamped value back on opening. Opening the scene again therefore shows what outlived
// the visit. Tests that loop over cases share one fixture, so they clear what an earlier pass left
// behind wherever it would change the result.
class GridTest : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  explicit GridTest(const SceneManager::Prepare& cityPrepare = {})
      : ScreenFixture(
            [cityPrepare](SceneManager& s) { fronttest::registerFrontEnd(s, cityPrepare); }) {}

  // Adds to what is stored and removes nothing, so a loop that needs a clean start calls
  // prefs.deleteAll() first.
  void store(const Keys& keys) {
    for (const auto& [key, value] : keys) prefs.setInt(key, value);
  }

  static std::string levelPath(int n) { return "Canvas/Levels/Level" + std::to_string(n); }
  static std::string missionPath(int n) { return "Canvas/Missions/Mission" + std::to_string(n); }

  // A shut button is not interactable and shows its lock; an open one the reverse.
  bool opened(const std::string& path) {
    GameObject* root = object(path);
    const bool interactable = root->getComponent<Button>()->interactable;
    // The lock has to stay the first child of the button in the scene, as it is found by position
    // and not by name.
    const bool lockShown = root->transform().child(0)->gameObject().activeSelf();
    EXPECT_NE(interactable, lockShown) << path << " is half open";
    return interactable;
  }
  // Tells how many buttons are open, not which. Each one also passes through the half-open check
  // in opened().
  int openCount(int buttons, std::string (*path)(int)) {
    int n = 0;
    for (int i = 1; i <= buttons; ++i) n += opened(path(i)) ? 1 : 0;
    return n;
  }
  // The digits of the highlighted levels in rising order: "5" means level 5 alone, "36" would mean
  // levels 3 and 6, and an empty string means none.
  std::string highlights() {
    std::string on;
    for (int i = 1; i <= 6; ++i)
      if (object(levelPath(i))->getComponent<Animator>()->enabled()) on += std::to_string(i);
    return on;
  }
};

TEST_F(GridTest, TheProgressOpensMissionsAndLevelsAndIsWrittenBackClamped) {
  struct Case {
    const char* grid;
    Keys stored;
    int open;
    const char* highlighted;  // level grids: the levels whose highlight is on
    Keys after;
  };
  // Stored values are clamped to 1..2 for missions and 1..5 for levels, so progress never opens
  // level 6. At the top level the highlight also depends on a second key: "Tank1" 6 becomes 5 and
  // highlights level 5 while "LevelOpen" is 1, but nothing once it is 2. With "Tank1" 4 the
  // highlight stays on 4 even then. "All" plays the same part for "Tank2".
  const Case cases[] = {
      {"MissionSelection", {}, 1, "", {{"LevelOpen", 1}}},
      {"MissionSelection", {{"LevelOpen", -4}}, 1, "", {{"LevelOpen", 1}}},
      {"MissionSelection", {{"LevelOpen", 2}}, 2, "", {{"LevelOpen", 2}}},
      {"MissionSelection", {{"LevelOpen", 3}}, 2, "", {{"LevelOpen", 2}}},
      {"MissionOneLevels", {}, 1, "1", {{"Tank1", 1}}},
      {"MissionOneLevels", {{"Tank1", -3}}, 1, "1", {{"Tank1", 1}}},
      {"MissionOneLevels", {{"Tank1", 3}}, 3, "3", {{"Tank1", 3}}},
      {"MissionOneLevels", {{"Tank1", 6}, {"LevelOpen", 1}}, 5, "5", {{"Tank1", 5}}},
      {"MissionOneLevels", {{"Tank1", 6}, {"LevelOpen", 2}}, 5, "", {{"Tank1", 5}}},
      {"MissionOneLevels", {{"Tank1", 4}, {"LevelOpen", 2}}, 4, "4", {{"Tank1", 4}}},
      {"MissionTwoLevels", {}, 1, "1", {{"Tank2", 1}}},
      {"MissionTwoLevels", {{"Tank2", 6}, {"All", 0}}, 5, "5", {{"Tank2", 5}}},
      {"MissionTwoLevels", {{"Tank2", 5}, {"All", 1}}, 5, "", {{"Tank2", 5}}},
      {"MissionTwoLevels", {{"Tank2", 2}, {"All", 1}}, 2, "2", {{"Tank2", 2}}},
  };
  for (const Case& c : cases) {
    // The loop variable is a reference into the array, so the pointer difference is the index of
    // the case.
    SCOPED_TRACE(std::string(c.grid) + " case " + std::to_string(&c - cases));
    // Without this a "LevelOpen" or "All" from an earlier case would decide the highlight of a
    // later one.
    prefs.deleteAll();
    store(c.stored);
    open(c.grid);
    if (std::string(c.grid) == "MissionSelection") {
      EXPECT_EQ(openCount(2, missionPath), c.open);
    } else {
      EXPECT_EQ(openCount(6, levelPath), c.open);
      EXPECT_EQ(highlights(), c.highlighted);
    }
    for (const auto& [key, value] : c.after) EXPECT_EQ(prefs.getInt(key), value) << key;
    // A second frame opens nothing more.
    frame();
    if (std::string(c.grid) == "MissionSelection") {
      EXPECT_EQ(openCount(2, missionPath), c.open);
    }
  }
}

TEST_F(GridTest, DiagnosticLinesWhenTheGridsOpen) {
  // Both values are above their limits, so raw and clamped numbers can be told apart: the grid
  // logs the stored 3 and then the clamped 2, and the level grid logs the stored 7.
  store({{"LevelOpen", 3}, {"Tank2", 7}});
  open("MissionSelection");
  EXPECT_EQ(log.count("Levlssss3"), 1);
  EXPECT_EQ(log.count("2"), 1);
  log.clear();
  open("MissionTwoLevels");
  EXPECT_EQ(log.count("Open Truck2 Level: 7"), 1);
}

TEST_F(GridTest, TheLastSecondMissionHighlightStaysUntilItsLevelWasStarted) {
  store({{"Tank2", 5}, {"All", 0}});
  open("MissionTwoLevels");
  EXPECT_EQ(highlights(), "5");
  tap(levelPath(5));
  EXPECT_EQ(prefs.getInt("All"), 1);
  // The preferences are kept between the two visits, so the second one finds "All" at 1 and drops
  // the highlight although "Tank2" is still 5.
  open("MissionTwoLevels");
  EXPECT_EQ(highlights(), "");
}

TEST_F(GridTest, LevelButtonsOfTheFirstGridAskForAnAdvertExceptTheLast) {
  watchVideos();  // level 6 is opened through a video, as nothing else opens it
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    store({{"Tank1", 5}});
    open("MissionOneLevels");
    if (n == 6) {
      tap(levelPath(6) + "/Lock/Video");
      frame();
    }
    // Cleared only after the video, so that its host call is not counted with those of the level
    // press.
    host.clearCalls();
    log.clear();
    EXPECT_FALSE(active("Canvas/Loading"));
    tap(levelPath(n));
    EXPECT_EQ(host.calls(), n <= 5 ? (Calls{{"ChaPing", {}}}) : Calls{});
    if (n <= 5) {
      EXPECT_EQ(log.lines().front(), "插屏广告");
    }
    EXPECT_GT(clicks(), 0);
    EXPECT_TRUE(active("Canvas/Loading"));
    // The index counts from 0: level 1 gives 0 and level 6 gives 5.
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, n - 1);
  }
}

TEST_F(GridTest, SecondGridButtonsChooseTheSecondMissionsLevels) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    // The pass for level 5 sets "All" to 1, and the pass for level 6 expects 0 again.
    prefs.deleteAll();
    store({{"Tank2", 5}});
    open("MissionTwoLevels");
    if (n == 6) UiSystem::findButton("Level6")->interactable = true;  // beyond "Tank2"'s reach
    host.clearCalls();
    tap(levelPath(n));
    // The second grid starts at index 5, so level 1 gives 5 and level 6 gives 10.
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, n + 4);
    EXPECT_TRUE(host.calls().empty()) << "the second grid asks for no advert";
    EXPECT_EQ(prefs.getInt("All"), n == 5 ? 1 : 0);
    EXPECT_TRUE(active("Canvas/Loading"));
  }
}

TEST_F(GridTest, AVideoOpensALockedLevelForThisVisitOnly) {
  store({{"Tank1", 2}});
  open("MissionOneLevels");
  // A level highlighted and pulsing for a while, so its scale has moved.
  object(levelPath(3))->getComponent<Animator>()->setEnabled(true);
  seconds(0.3f);
  // An assertion, because the later check that the scales are back at 1 would prove nothing if
  // this one had never moved.
  ASSERT_NE(object(levelPath(3))->transform().localScale(), Vector3(1));

  tap(levelPath(6) + "/Lock/Video");  // the player cancels
  frame();
  EXPECT_FALSE(opened(levelPath(6)));
  EXPECT_EQ(host.calls().back().method, "GameVideo1");
  EXPECT_EQ(host.calls().back().args, std::vector<std::string>{"1"});

  watchVideos();
  tap(levelPath(6) + "/Lock/Video");
  frame();
  EXPECT_TRUE(opened(levelPath(6)));
  // The unlock moves the highlight: level 3, switched on by hand above, and level 2, reached by
  // progress, both lose it.
  EXPECT_EQ(highlights(), "6");
  // Stopping an animator partway could leave its button at an odd size, so the scale has to be
  // back at 1 as well.
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(object(levelPath(n))->transform().localScale(), Vector3(1)) << n;
  // Levels 1 and 2 through progress and level 6 through the video.
  EXPECT_EQ(openCount(6, levelPath), 3);
  EXPECT_EQ(prefs.getInt("Tank1"), 2) << "the unlock writes nothing";

  tap("Canvas/Back");
  frame();
  EXPECT_EQ(sceneName(), "MissionSelection");
  open("MissionOneLevels");
  EXPECT_FALSE(opened(levelPath(6)));
  EXPECT_EQ(openCount(6, levelPath), 2);
}

TEST_F(GridTest, ARewardAfterTheGridWasLeftTouchesNothing) {
  open("MissionOneLevels");
  tap(levelPath(4) + "/Lock/Video");
  tap("Canvas/Back");
  frame();
  // The reward is sent by hand once the grid is gone, with the same "1" that the video request
  // carries.
  host.sendMessage("AndroidObj", "AdSuccessCallBack", "1");
  frame();
  EXPECT_EQ(sceneName(), "MissionSelection");
  open("MissionOneLevels");
  EXPECT_FALSE(opened(levelPath(4)));
}

TEST_F(GridTest, BackKeyClicksAndLeavesOnlyOnAndroid) {
  struct Case {
    const char* grid;
    bool android;
    const char* after;
  };
  const Case cases[] = {{"MissionSelection", false, "MissionSelection"},
                        {"MissionSelection", true, "PlayerSelection"},
                        {"MissionTwoLevels", false, "MissionTwoLevels"},
                        {"MissionTwoLevels", true, "PlayerSelection"},
                        {"MissionOneLevels", true, "MissionOneLevels"}};  // not handled there
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + (c.android ? " on Android" : " on the desktop"));
    runtime->input().setAndroid(c.android);
    open(c.grid);
    // Leaves only the sound of the back key to be counted. Off Android the key still clicks but
    // the scene stays.
    audio.clear();
    backKey();
    EXPECT_EQ(clicks(), std::string(c.grid) == "MissionOneLevels" ? 0 : 1);
    frame();
    EXPECT_EQ(sceneName(), c.after);
  }
}

TEST_F(GridTest, ButtonsLeadToTheirScenes) {
  struct Case {
    const char* from;
    Keys stored;
    std::string button;
    const char* to;
  };
  // Mission 2 needs "LevelOpen" 2, or its button would be shut. The two level grids differ in
  // where Back leads.
  const Case cases[] = {
      {"MissionSelection", {}, missionPath(1), "MissionOneLevels"},
      {"MissionSelection", {{"LevelOpen", 2}}, missionPath(2), "MissionTwoLevels"},
      {"MissionSelection", {}, "Canvas/Buttons/Back", "PlayerSelection"},
      {"MissionOneLevels", {}, "Canvas/Back", "MissionSelection"},
      {"MissionTwoLevels", {}, "Canvas/Back", "PlayerSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.button);
    prefs.deleteAll();
    store(c.stored);
    open(c.from);
    audio.clear();
    tap(c.button);
    EXPECT_EQ(clicks(), 1);
    frame();
    EXPECT_EQ(sceneName(), c.to);
  }
}

TEST_F(GridTest, AShutMissionOrLevelTakesNoPress) {
  open("MissionSelection");
  // Nothing is stored, so only mission 1 is open. The press goes in as pointer events at the
  // centre of the shut button.
  const Vector2 at = RectTransform::ensure(*object(missionPath(2))).screenRect().center();
  runtime->input().pointerDown(at);
  runtime->input().pointerUp(at);
  frames(2);
  EXPECT_EQ(sceneName(), "MissionSelection");
  EXPECT_EQ(clicks(), 0);
}

TEST_F(GridTest, TheLoadingPanelTakesEveryPress) {
  store({{"Tank1", 3}});
  open("MissionOneLevels");
  const Vector2 level3 = RectTransform::ensure(*object(levelPath(3))).screenRect().center();
  const Vector2 back = RectTransform::ensure(*object("Canvas/Back")).screenRect().center();
  tap(levelPath(2));
  host.clearCalls();
  for (Vector2 at : {level3, back}) {
    runtime->input().pointerDown(at);
    runtime->input().pointerUp(at);
    frames(2);
  }
  // Still level 2 from the first press; a press that got through to level 3 would have made it 2.
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  EXPECT_EQ(sceneName(), "MissionOneLevels");
  EXPECT_TRUE(host.calls().empty());
}

// With a city scene that loads at once, the bar alone holds it back.
TEST_F(GridTest, TheCityAppearsWhenTheBarIsFullAtLeastFiveSecondsAfterThePress) {
  for (const char* grid : {"MissionOneLevels", "MissionTwoLevels"}) {
    SCOPED_TRACE(grid);
    Time::timeScale = 0;  // as a result dialog's main button leaves it: the grid sets it to 1
    open(grid);
    frame();
    Image* bar = component<Image>("Canvas/Loading/Bar/Fill");
    ASSERT_EQ(bar->fillAmount(), 0);
    log.clear();
    tap(levelPath(1));
    const double pressed = Time::time;
    float lastFill = 0;
    // The limit on frames ends the loop if the bar never fills.
    for (int i = 0; i < 1000 && sceneName() == grid; ++i) {
      // Read before the frame, because the bar goes away with its scene when the city replaces it.
      // The last value kept is the one just before the switch.
      lastFill = bar->fillAmount();
      frame();
    }
    EXPECT_EQ(sceneName(), "The City 1");
    EXPECT_EQ(lastFill, 1.0f);
    EXPECT_GE(Time::time - pressed, 5.0);
    EXPECT_LT(Time::time - pressed, 5.2);
    EXPECT_EQ(log.count("Pro :0.9"), 1);
    ASSERT_NE(object("City"), nullptr);
  }
}

// A city scene whose preparation takes as long as the test wants.
class SlowCityTest : public GridTest {
 protected:
  // Static because the lambda is handed to the base constructor before this class has members of
  // its own, and atomic because the loading thread reads it while the test thread writes it.
  inline static std::atomic<bool> release{false};
  SlowCityTest()
      : GridTest([](LoadProgress& progress) {
          progress.report(0.5f);
          while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }) {
    // Shared by all tests of this class, so it is shut again for each; the preparation does not
    // run until a level is pressed.
    release = false;
  }
  // Runs before the base class is torn down, so a preparation still waiting is let go even when
  // the test stopped early.
  ~SlowCityTest() override { release = true; }
};

TEST_F(SlowCityTest, AFullBarWaitsForTheLoad) {
  open("MissionOneLevels");
  tap(levelPath(1));
  // Well past the five seconds the bar needs, so only the load can be holding the city back.
  seconds(7);
  EXPECT_EQ(sceneName(), "MissionOneLevels");
  EXPECT_EQ(component<Image>("Canvas/Loading/Bar/Fill")->fillAmount(), 1.0f);
  EXPECT_TRUE(active("Canvas/Loading"));
  int progressLines = 0;
  // rfind from position 0 matches only at the start of the line. One line is expected, however
  // many frames the full bar waits.
  for (const std::string& line : log.lines()) progressLines += line.rfind("Pro :", 0) == 0 ? 1 : 0;
  EXPECT_EQ(progressLines, 1);
  release = true;
  for (int i = 0; i < 500 && sceneName() != "The City 1"; ++i) {
    // Real time for the loading thread to notice the release, which stepping frames alone does not
    // promise.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frame();
  }
  EXPECT_EQ(sceneName(), "The City 1");
}

}  // namespace
