// The desktop host activity: adverts, the rewarded video and the service pages drawn over the
// game, pressed the way a player presses them (pointer events at the buttons' rectangles), and
// the game's exit stopping the program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DesktopHost.h"
#include "app/Dump.h"
#include "app/HostOverlay.h"
#include "host/AndroidTool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "tests/app/HeadlessReplay.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

using platform::Vector2;

// Stands in for the game's bridge object: records every success message it gets.
class SuccessRecorder : public platform::Component {
 public:
  std::vector<std::string> received;
  SuccessRecorder() {
    registerHostMessage("AdSuccessCallBack", &SuccessRecorder::AdSuccessCallBack);
  }
  void AdSuccessCallBack(const std::string& type) { received.push_back(type); }
};

class DesktopHostTest : public ::testing::Test {
 public:
  // Declared so that the runtime goes first, as in the app.
  DesktopHost host{"Other", nullptr};
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  float dt = 1.0f / 60.0f;
  int gamePresses = 0;

  void SetUp() override {
    AndroidTool::setBridge(&host);
    runtime.input().screenSize(1280, 720);
    loadGameScene("Game");
  }
  void TearDown() override {
    platform::Time::timeScale = 1;
    AndroidTool::setBridge(nullptr);
  }

  // A game screen with a button in a corner, away from the host's cards: only the host's
  // full-screen blocker stands between it and the pointer.
  void loadGameScene(const std::string& name) {
    engine.replaceActiveScene(name, 0, [this](platform::Scene& scene) {
      platform::GameObject* canvas = addCanvas(scene);
      canvas->getComponent<platform::Canvas>()->sortOrder = 100;
      addButton(scene, "Game Button", *canvas, {0, 0}, {20, 20}, {240, 100})->onClick.add([this] {
        ++gamePresses;
      });
    });
    frames(1);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  void runFor(double seconds) {
    const double until = platform::Time::realtimeSinceStartup + seconds;
    while (platform::Time::realtimeSinceStartup < until) engine.frame(dt);
  }

  bool call(std::string_view method, std::vector<std::string> args = {}) {
    platform::JavaHandle activity = host.staticObjectField(
        host.findClass(platform::kJavaPlayerClass), platform::kJavaCurrentActivityField);
    return host.callVoid(activity, method, args);
  }

  // Pointer down and, a frame later, up at a screen point.
  void pressAt(Vector2 point) {
    runtime.input().pointerDown(point);
    frames(1);
    runtime.input().pointerUp(point);
    frames(1);
  }
  // Presses the centre of the active button of that name; false if there is none.
  bool press(std::string_view name) {
    platform::Button* b = platform::UiSystem::findButton(name);
    if (!b) return false;
    pressAt(b->rectTransform().screenRect().center());
    return true;
  }
  Vector2 gameButtonCentre() {
    return platform::GameObject::find("Game Button")
        ->getComponent<platform::RectTransform>()
        ->screenRect()
        .center();
  }

  std::vector<std::string>& successRecorder() {
    auto* object = engine.persistentScene().createObject("AndroidObj");
    return object->addComponent<SuccessRecorder>()->received;
  }
  std::string shownText(std::string_view object) {
    platform::GameObject* o = platform::GameObject::find(object);
    return o ? o->getComponent<platform::Text>()->text() : "(hidden)";
  }
};

TEST_F(DesktopHostTest, AWatchedVideoSendsItsTypeOnceWhenTheCountdownEnds) {
  struct Case {
    const char* type;
    float timeScale;  // the game may be frozen while the video plays
    float dt;
  };
  const Case cases[] = {{"1", 1, 1.0f / 60.0f}, {"7", 0, 0.05f}, {"", 1, 0.25f}};
  std::vector<std::string>& received = successRecorder();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type '") + c.type + "'");
    received.clear();
    dt = c.dt;
    platform::Time::timeScale = c.timeScale;
    ASSERT_TRUE(call("GameVideo1", {c.type}));
    ASSERT_TRUE(host.existingOverlay() && host.existingOverlay()->videoOpen());
    runFor(3);  // an unwatched video runs no countdown
    EXPECT_EQ(shownText("Host Countdown"), "5");
    ASSERT_TRUE(press("Host Watch Button"));
    const double watched = platform::Time::realtimeSinceStartup;

    std::vector<std::string> seen;  // the countdown as the player reads it
    while (platform::Time::realtimeSinceStartup < watched + HostOverlay::kVideoSeconds - 0.01) {
      ASSERT_TRUE(received.empty())
          << "sent after " << platform::Time::realtimeSinceStartup - watched;
      std::string shown = shownText("Host Countdown");
      if (seen.empty() || seen.back() != shown) seen.push_back(shown);
      frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    runFor(0.6);
    EXPECT_EQ(received, std::vector<std::string>{c.type});
    EXPECT_FALSE(host.existingOverlay()->videoOpen());
    runFor(10);
    EXPECT_EQ(received.size(), 1u);
  }
}

// The game's own path: a reward registered through the bridge runs once per watched video.
TEST_F(DesktopHostTest, TheBridgesRewardRunsForAWatchedVideo) {
  int rewards = 0;
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, [&rewards] { ++rewards; });
  frames(1);
  ASSERT_TRUE(press("Host Watch Button"));
  runFor(HostOverlay::kVideoSeconds + 0.5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopHostTest, AVideoLeftBeforeItsEndSendsNothing) {
  struct Case {
    const char* what;
    bool watch;
    double after;    // seconds of play before leaving it
    bool deleteAll;  // left by the game's "DeleteAllAD", not the Cancel button
  };
  const Case cases[] = {
      {"cancel at once", false, 0, false},
      {"cancel mid-countdown", true, 3, false},
      {"cancel just before the end", true, HostOverlay::kVideoSeconds - 0.5, false},
      {"adverts deleted mid-countdown", true, 2, true},
  };
  std::vector<std::string>& received = successRecorder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    received.clear();
    ASSERT_TRUE(call("GameVideo1", {"1"}));
    frames(1);
    if (c.watch) {
      ASSERT_TRUE(press("Host Watch Button"));
    }
    runFor(c.after);
    if (c.deleteAll) {
      ASSERT_TRUE(call("DeleteAllAD"));
    } else {
      ASSERT_TRUE(press("Host Cancel Button"));
    }
    EXPECT_FALSE(host.existingOverlay()->videoOpen());
    runFor(HostOverlay::kVideoSeconds + 2);
    EXPECT_TRUE(received.empty());
  }
  // A second request while one plays replaces it: only the second, watched, is rewarded.
  ASSERT_TRUE(call("GameVideo1", {"1"}));
  frames(1);
  ASSERT_TRUE(press("Host Watch Button"));
  runFor(2);
  ASSERT_TRUE(call("GameVideo1", {"2"}));
  runFor(HostOverlay::kVideoSeconds + 1);
  EXPECT_TRUE(received.empty()) << "the replaced video ran on";
  ASSERT_TRUE(press("Host Watch Button"));
  runFor(HostOverlay::kVideoSeconds + 1);
  EXPECT_EQ(received, std::vector<std::string>{"2"});
}

TEST_F(DesktopHostTest, AnInterstitialBlocksTheGameAcrossLoadsUntilItsCloseButton) {
  for (const char* method : {"ChaPing", "BtnChaPing"}) {
    SCOPED_TRACE(method);
    gamePresses = 0;
    ASSERT_TRUE(call(method));
    ASSERT_TRUE(host.existingOverlay()->interstitialOpen());
    frames(1);
    pressAt(gameButtonCentre());
    EXPECT_EQ(gamePresses, 0) << "a press went through the advert";
    EXPECT_FALSE(buttonCentre("Game Button")) << "a replay could press the game under the advert";

    loadGameScene("Next");  // the level grid loads its level with the advert up
    pressAt(gameButtonCentre());
    EXPECT_EQ(gamePresses, 0);
    EXPECT_TRUE(host.existingOverlay()->interstitialOpen());

    ASSERT_TRUE(buttonCentre("Host Close Button"));
    ASSERT_TRUE(press("Host Close Button"));
    EXPECT_FALSE(host.existingOverlay()->interstitialOpen());
    pressAt(gameButtonCentre());
    EXPECT_EQ(gamePresses, 1);
  }
  EXPECT_EQ(host.existingOverlay()->advertsShown(), 2);
}

// Later adverts count real seconds, so they come up while the game is frozen too; deleting the
// adverts drops one still waiting. "TimerAD" shows nothing.
TEST_F(DesktopHostTest, DelayedInterstitialsOpenAfterTheirDelay) {
  struct Case {
    const char* method;
    double delay;
    bool deleteFirst;
  };
  const Case cases[] = {{"DelayChaPing", DesktopHost::kDelayedAdvertSeconds, false},
                        {"TimerChaPing", DesktopHost::kTimedAdvertSeconds, false},
                        {"DelayChaPing", DesktopHost::kDelayedAdvertSeconds, true}};
  platform::Time::timeScale = 0;
  dt = 0.05f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + (c.deleteFirst ? ", deleted" : ""));
    ASSERT_TRUE(call(c.method));
    runFor(c.delay - 0.2);
    ASSERT_FALSE(host.existingOverlay()->interstitialOpen());
    if (c.deleteFirst) {
      ASSERT_TRUE(call("DeleteAllAD"));
    }
    runFor(0.4);
    EXPECT_EQ(host.existingOverlay()->interstitialOpen(), !c.deleteFirst);
    if (!c.deleteFirst) {
      EXPECT_TRUE(press("Host Close Button"));
    }
    runFor(c.delay + 1);
    EXPECT_FALSE(host.existingOverlay()->interstitialOpen()) << "opened twice";
  }
  ASSERT_TRUE(call("TimerAD"));
  runFor(10);
  EXPECT_FALSE(host.existingOverlay()->interstitialOpen());
  EXPECT_EQ(host.existingOverlay()->advertsShown(), 2);
}

TEST_F(DesktopHostTest, ServicePagesShowTheirTopicAndClose) {
  struct Case {
    const char* method;
    const char* title;
  };
  const Case cases[] = {{"MoreGame", "More games"},
                        {"KeFu", "Customer service"},
                        {"YinSiXieYi", "Privacy agreement"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    ASSERT_TRUE(call(c.method));
    frames(1);
    EXPECT_EQ(shownText("Host Page Title"), c.title);
    EXPECT_FALSE(shownText("Host Page Text").empty());
    pressAt(gameButtonCentre());
    EXPECT_EQ(gamePresses, 0);
    ASSERT_TRUE(press("Host Close Button"));
    EXPECT_FALSE(host.existingOverlay()->pageOpen());
  }
  // An advert asked for while a page is open covers it: the first close is the advert's.
  ASSERT_TRUE(call("KeFu"));
  ASSERT_TRUE(call("ChaPing"));
  frames(1);
  ASSERT_TRUE(press("Host Close Button"));
  EXPECT_FALSE(host.existingOverlay()->interstitialOpen());
  EXPECT_TRUE(host.existingOverlay()->pageOpen());
  ASSERT_TRUE(press("Host Close Button"));
  EXPECT_FALSE(host.existingOverlay()->pageOpen());
  pressAt(gameButtonCentre());
  EXPECT_EQ(gamePresses, 1);
}

// A host torn down before the engine leaves an overlay that plays on without calling it.
TEST_F(DesktopHostTest, AVideoOutlivingItsHostSendsNothing) {
  auto other = std::make_unique<DesktopHost>("Other", nullptr);
  AndroidTool::setBridge(other.get());
  std::vector<std::string>& received = successRecorder();
  platform::JavaHandle activity = other->staticObjectField(
      other->findClass(platform::kJavaPlayerClass), platform::kJavaCurrentActivityField);
  std::vector<std::string> args{"1"};
  ASSERT_TRUE(other->callVoid(activity, "GameVideo1", args));
  frames(1);
  ASSERT_TRUE(press("Host Watch Button"));
  other.reset();
  runFor(HostOverlay::kVideoSeconds + 1);
  EXPECT_TRUE(received.empty());
}

// The main menu's exit button, and the last frame that ran to its end.
class ExitProbe : public platform::Component {
 public:
  static inline int64_t exitFrame = -1, lastFrame = -1;
  void askExit() {
    exitFrame = platform::Time::frameCount;
    AndroidTool::single().ExitCallBack();
  }
  void lateUpdate() override { lastFrame = platform::Time::frameCount; }
};

// The main menu's exit: the frame that asked runs to its end, then the program stops cleanly.
TEST(DesktopHostApp, ExitStopsTheProgramAfterTheFrame) {
  TempDir dir;
  // Were the exit ignored, the script would go on to a button that does not exist and fail.
  AppConfig config = headlessReplay(
      dir, "wait 1\npress Play\npress Host Close Button\npress Exit\nwait 5\npress Nowhere\n");
  ExitProbe::exitFrame = ExitProbe::lastFrame = -1;
  GameHooks hooks;
  hooks.registerScenes = [](platform::SceneManager& s) {
    s.add("Menu", [](platform::Scene& scene) {
      platform::GameObject* canvas = addCanvas(scene);
      ExitProbe* probe = canvas->addComponent<ExitProbe>();
      addButton(scene, "Play", *canvas, {0.5f, 0.5f}, {0, 100}, {300, 80})->onClick.add([] {
        AndroidTool::single().Ad2Func();
      });
      addButton(scene, "Exit", *canvas, {0.5f, 0.5f}, {0, -100}, {300, 80})
          ->onClick.add(probe, &ExitProbe::askExit);
    });
  };
  App app(config, hooks);
  ASSERT_EQ(app.start(), 0) << app.error();
  EXPECT_EQ(app.run(), 0) << app.error();
  ASSERT_GE(ExitProbe::exitFrame, 0) << "the exit button was never pressed";
  EXPECT_EQ(ExitProbe::lastFrame, ExitProbe::exitFrame);
}

}  // namespace
}  // namespace app::test
