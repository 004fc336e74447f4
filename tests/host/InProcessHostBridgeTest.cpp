// The desktop host: the game's calls are recorded and hooked by method, and its answers arrive
// as host messages at the next frame, as the Java host's do.
#include <gtest/gtest.h>

#include "host/AndroidTool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/java/InProcessHostBridge.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/runtime/Runtime.h"

using namespace platform;
using Call = InProcessHostBridge::Call;

namespace {

// Drives the game's host calls through a bridge that lives in the test process, and checks both
// what was called and when the answer lands. A call made on AndroidTool is recorded by the bridge
// and passed to the hook set for its method name; a hook answers with sendMessage, and the game
// hears it only when the engine runs its next frame. The fixture installs the store and the bridge
// before it makes a scene, and uninstalls both in TearDown, while the members they point to still
// exist.
class InProcessHostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::install(&prefs);
    AndroidTool::setBridge(&host);
    engine.replaceActiveScene("MainMenu3", 0, [](Scene&) {});
  }
  void TearDown() override {
    AndroidTool::setBridge(nullptr);
    Prefs::install(nullptr);
  }

  MemoryPreferenceStore prefs;
  InProcessHostBridge host;
  Runtime runtime;
  // Bound to the runtime above it; members are initialised in declaration order, so it has to stay
  // below.
  Engine& engine = runtime.engine();
};

TEST_F(InProcessHostBridgeTest, HooksAnswerTheGameAtTheNextFrame) {
  host.setHook("Version",
               [&](const Call&) { host.sendMessage("AndroidObj", "SetVersion", "Oppo"); });
  std::vector<std::string> shown;
  host.setHook("GameVideo1", [&](const Call& call) {
    shown = call.args;
    // The argument goes back as it came, so the "1" of the video call is also the text of the
    // success message.
    host.sendMessage("AndroidObj", "AdSuccessCallBack", call.args.at(0));
  });
  AndroidTool& tool = AndroidTool::single();
  int rewards = 0;
  tool.IniVersion();
  tool.CallAdEvent(AndroidToolEnum::VideoClick, [&] { ++rewards; });
  tool.Ad2Func();
  EXPECT_EQ(shown, std::vector<std::string>{"1"});
  // The hook has already run inside CallAdEvent, but its answer is still waiting for a frame, so
  // neither the reward nor the version has changed.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(tool.GetVersion(), "");
  engine.frame(0.02f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(tool.GetVersion(), "Oppo");
  // Calls are kept in order, and ChaPing shows that one without a hook is recorded too.
  EXPECT_EQ(host.calls(),
            (std::vector<Call>{{"Version", {}}, {"GameVideo1", {"1"}}, {"ChaPing", {}}}));

  host.setHook("GameVideo1", nullptr);  // a video the player cancels sends nothing
  host.clearCalls();
  tool.CallAdEvent(AndroidToolEnum::VideoClick, [&] { ++rewards; });
  engine.frame(0.02f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(host.calls(), (std::vector<Call>{{"GameVideo1", {"1"}}}));
}

TEST_F(InProcessHostBridgeTest, OnlyThePlayerClassAndItsActivityExist) {
  JavaHandle player = host.findClass(kJavaPlayerClass);
  EXPECT_TRUE(player);
  EXPECT_FALSE(host.findClass("java.lang.String"));
  EXPECT_FALSE(host.staticObjectField(player, "activity"));
  JavaHandle activity = host.staticObjectField(player, kJavaCurrentActivityField);
  EXPECT_TRUE(host.callVoid(activity, "KeFu", {}));
  // A refused call leaves no record, which is why the list below holds KeFu once and not twice.
  EXPECT_FALSE(host.callVoid(player, "KeFu", {}));
  EXPECT_EQ(host.calls(), (std::vector<Call>{{"KeFu", {}}}));
}

// A level screen that registers its reward the way a screen should: it keeps itself by Ref.
class LevelScreen : public Component {
 public:
  // Static, so the count can still be read after the component has gone with its scene.
  inline static int unlocks = 0;
  GameObject* lockOverlay = nullptr;
  void WatchVideo() {
    // The callback copies this Ref instead of capturing the raw this pointer; get() gives null
    // once the screen is destroyed, and the overlay is then left alone.
    Ref<LevelScreen> self = this;
    AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, [self] {
      ++unlocks;  // what outlives the screen happens first
      if (LevelScreen* screen = self.get()) screen->lockOverlay->setActive(false);
    });
  }
};

TEST_F(InProcessHostBridgeTest, ARewardArrivingAfterItsScreenWasLeftTouchesNothingOfThatScene) {
  LevelScreen* screen = nullptr;
  engine.replaceActiveScene("LevelSelection", 3, [&](Scene& s) {
    screen = s.createObject("screen")->addComponent<LevelScreen>();
    screen->lockOverlay = s.createObject("lock");
  });
  LevelScreen::unlocks = 0;
  screen->WatchVideo();
  // The screen goes while its reward is still pending; the answer sent next is delivered by the
  // frame below, with the log capture already running.
  engine.replaceActiveScene("MainMenu3", 0, [](Scene&) {});
  host.sendMessage("AndroidObj", "AdSuccessCallBack", "1");
  LogCapture log;
  engine.frame(0.02f);
  EXPECT_EQ(LevelScreen::unlocks, 1);
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("failed"), std::string::npos) << line;
}

TEST_F(InProcessHostBridgeTest, WithNoBridgeSetTheCallsOnlyWriteTheirLines) {
  AndroidTool::setBridge(nullptr);
  LogCapture log;
  AndroidTool& tool = AndroidTool::single();
  tool.ExitCallBack();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"退出游戏"});
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
