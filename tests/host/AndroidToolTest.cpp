// The bridge against a real Java VM: calls reach the recording host activity through JNI, and its
// messages come back through the player's native method and the engine's queue.
#include <gtest/gtest.h>

#include <functional>

#include "host/AndroidTool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "tests/host/JavaTestHost.h"

using namespace platform;
using hosttest::RecordingHost;
using Calls = std::vector<std::vector<std::string>>;

namespace {

// Each test gets its own runtime and store, while the Java VM's bridge and the recording host are
// reached through statics and are set up again in SetUp. TearDown runs before the members are
// destroyed, so the bridge and the store are uninstalled while both still exist.
class AndroidToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No VM is a failure, not a skip: the bridge would go untested.
    ASSERT_NE(hosttest::javaBridge(), nullptr) << hosttest::vmError();
    RecordingHost::install();
    Prefs::install(&prefs);
    AndroidTool::setBridge(hosttest::javaBridge());
    engine.replaceActiveScene("MainMenu3", 0, [](Scene&) {});
  }
  void TearDown() override {
    AndroidTool::setBridge(nullptr);
    Prefs::install(nullptr);
  }

  // The host sends a message from its own thread, as an activity's UI thread would.
  static void hostSends(const std::string& method, const std::string& text) {
    // The arguments are the receiving object, its method and the text. Callers run a single frame
    // right afterwards and expect the message handled in it, so it must be in the queue by the
    // time this returns. A failed assertion here leaves only this helper, not the test that called
    // it.
    ASSERT_TRUE(RecordingHost::control("sendFromOwnThread", {"AndroidObj", method, text}));
  }

  MemoryPreferenceStore prefs;
  Runtime runtime;
  Engine& engine = runtime.engine();
  LogCapture log;
};

TEST_F(AndroidToolTest, EachOperationWritesItsLineAndCallsItsHostMethod) {
  struct Case {
    std::function<void(AndroidTool&)> operation;
    std::string line;
    std::vector<std::string> call;
  };
  // Each call is the host method's name followed by its arguments; an advert type travels as its
  // decimal number, so VideoClick is sent as "1". CallAdEvent writes the same line and makes the
  // same call as Ad1Func, because registering the reward is not visible to the host.
  const std::vector<Case> cases = {
      {[](AndroidTool& t) { t.Ad1Func(AndroidToolEnum::VideoClick); },
       "视频广告VideoClick",
       {"GameVideo1", "1"}},
      {[](AndroidTool& t) { t.Ad1Func(AndroidToolEnum::None); },
       "视频广告None",
       {"GameVideo1", "0"}},
      {[](AndroidTool& t) { t.CallAdEvent(AndroidToolEnum::VideoClick, [] {}); },
       "视频广告VideoClick",
       {"GameVideo1", "1"}},
      {[](AndroidTool& t) { t.Ad2Func(); }, "插屏广告", {"ChaPing"}},
      {[](AndroidTool& t) { t.Ad3Func(); }, "按钮插屏广告", {"BtnChaPing"}},
      {[](AndroidTool& t) { t.DelayAd(); }, "延迟广告", {"DelayChaPing"}},
      {[](AndroidTool& t) { t.AddTimerAd(); }, "时间广告", {"TimerChaPing"}},
      {[](AndroidTool& t) { t.TimerAD(); }, "计时广告", {"TimerAD"}},
      {[](AndroidTool& t) { t.DeleteAllAD(); }, "删除广告", {"DeleteAllAD"}},
      {[](AndroidTool& t) { t.KeFu(); }, "联系客服", {"KeFu"}},
      {[](AndroidTool& t) { t.MoreGame(); }, "更多精彩", {"MoreGame"}},
      {[](AndroidTool& t) { t.Yinsi(); }, "隐私协议", {"YinSiXieYi"}},
      {[](AndroidTool& t) { t.ExitCallBack(); }, "退出游戏", {"QorToAndroidExit"}},
      {[](AndroidTool& t) { t.IniVersion(); }, "选择版本", {"Version"}},
  };
  AndroidTool& tool = AndroidTool::single();
  for (const Case& c : cases) {
    log.clear();
    c.operation(tool);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    // Taking the calls also empties the record, so each case sees its own call and nothing from
    // the case before.
    EXPECT_EQ(RecordingHost::takeCalls(), Calls{c.call}) << c.line;
  }
}

TEST_F(AndroidToolTest, AWatchedVideoRunsTheRewardAtTheNextFrame) {
  int rewards = 0;
  // This has to come before CallAdEvent, since the host decides on its answer inside that call.
  ASSERT_TRUE(RecordingHost::control("letVideosSucceed", {"true"}));
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, [&] { ++rewards; });
  // The host answered inside its call; the answer waits in the queue for the frame.
  EXPECT_EQ(rewards, 0);
  engine.frame(0.02f);
  EXPECT_EQ(rewards, 1);
  engine.frame(0.02f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AndroidToolTest, EverySuccessRunsTheRewardAgainAndTheLastRegistrationWins) {
  std::vector<std::string> ran;
  AndroidTool& tool = AndroidTool::single();
  tool.CallAdEvent(AndroidToolEnum::VideoClick, [&] { ran.push_back("a"); });
  // Takes the place of "a" in the VideoClick slot instead of adding to it, so "a" never runs. The
  // reward then stays registered after a success, which is why two messages give "b" twice.
  tool.CallAdEvent(AndroidToolEnum::VideoClick, [&] { ran.push_back("b"); });
  hostSends("AdSuccessCallBack", "1");
  hostSends("AdSuccessCallBack", "1");
  EXPECT_TRUE(ran.empty());
  engine.frame(0.02f);
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "b"}));
  // Both registrations asked for a video of their own, even though the first reward was replaced.
  EXPECT_EQ(RecordingHost::takeCalls(), (Calls{{"GameVideo1", "1"}, {"GameVideo1", "1"}}));
}

TEST_F(AndroidToolTest, ASuccessThatNamesNoRewardFailsThatMessageOnly) {
  struct Case {
    std::string text;
    bool registered;  // a VideoClick reward is waiting
    std::string error;
  };
  // "0" is a valid type, None, but its slot is empty, so it fails even with a VideoClick reward
  // waiting. The texts from "7" on fail earlier, while being read as a type, and the error quotes
  // them unchanged.
  const std::vector<Case> cases = {
      {"0", true, "此委托没有数据None"},
      {"1", false, "此委托没有数据VideoClick"},
      {"7", true, "not an advert type: \"7\""},
      {"x", true, "not an advert type: \"x\""},
      {"", true, "not an advert type: \"\""},
      {" 1", true, "not an advert type: \" 1\""},
      {"1.0", true, "not an advert type: \"1.0\""},
      {"-1", true, "not an advert type: \"-1\""},
      {"+-0", true, "not an advert type: \"+-0\""},
      {"4294967297", true, "not an advert type: \"4294967297\""},  // 1 modulo 2^32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    AndroidTool& tool = AndroidTool::single();
    int rewards = 0;
    // Fills the slot directly, at VideoClick's index 1, so that no video is requested and the
    // state left by the previous case is overwritten.
    tool.actions[1] = c.registered ? AdCallBack([&] { ++rewards; }) : AdCallBack();
    prefs.deleteAll();
    log.clear();
    hostSends("AdSuccessCallBack", c.text);
    hostSends("SetVersion", "Oppo");  // the next message is still handled
    engine.frame(0.02f);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.contains("host message AndroidObj.AdSuccessCallBack failed: " + c.error))
        << ::testing::PrintToString(log.lines());
    // A failed message must leave the table as it was: "7" may not make it grow, and the waiting
    // reward may not be used up.
    EXPECT_EQ(tool.actions.size(), 2u);
    EXPECT_TRUE(tool.actions[0].empty());
    EXPECT_EQ(tool.actions[1].empty(), !c.registered);
    ASSERT_EQ(prefs.entries().size(), 1u);  // only what the next message stored
    EXPECT_EQ(prefs.getString("VersionNum"), "Oppo");
  }
}

TEST_F(AndroidToolTest, TheReportedChannelDecidesTheServiceButtonsOnTheNextMenuVisit) {
  struct Case {
    std::string channel;
    bool knownChannel;
    bool privacy, kefu, moregame;
  };
  // "Other" is a known channel that hides all three buttons, while an unknown one leaves them
  // untouched. The match is exact, so a different case or a trailing space makes a channel
  // unknown.
  const std::vector<Case> cases = {
      {"Vivo", true, true, true, false},    {"HuaWei", true, true, true, false},
      {"Oppo", true, true, true, true},     {"Other", true, false, false, false},
      {"oppo", false, false, false, false}, {"OPPO", false, false, false, false},
      {"", false, false, false, false},     {"Oppo ", false, false, false, false},
  };
  for (const Case& c : cases) {
    // Both starting states are needed: with the buttons hidden beforehand, "Other" and "oppo"
    // would give the same result. Shown beforehand, "Other" hides them and "oppo" leaves them up.
    for (bool shownBefore : {false, true}) {
      SCOPED_TRACE("channel \"" + c.channel +
                   "\", buttons shown before: " + (shownBefore ? "yes" : "no"));
      GameObject *kefu = nullptr, *more = nullptr, *privacy = nullptr;
      engine.replaceActiveScene("MainMenu3", 0, [&](Scene& s) {
        kefu = s.createObject("kefu");
        more = s.createObject("more");
        privacy = s.createObject("privacy");
        for (GameObject* b : {kefu, more, privacy}) b->setActive(shownBefore);
      });
      prefs.deleteAll();
      ASSERT_TRUE(RecordingHost::control("answerVersionWith", {c.channel}));
      AndroidTool& tool = AndroidTool::single();
      tool.IniVersion();
      // The answer is stored only when the frame handles the queue, so UpdateVersion has to come
      // after it; before it the store is still empty from deleteAll.
      engine.frame(0.02f);
      EXPECT_EQ(tool.GetVersion(), c.channel);
      tool.UpdateVersion(kefu, more, privacy);
      EXPECT_EQ(privacy->activeSelf(), c.knownChannel ? c.privacy : shownBefore);
      EXPECT_EQ(kefu->activeSelf(), c.knownChannel ? c.kefu : shownBefore);
      EXPECT_EQ(more->activeSelf(), c.knownChannel ? c.moregame : shownBefore);
    }
  }
  EXPECT_TRUE(log.contains("zzz更新版本配置"));
}

TEST_F(AndroidToolTest, TheVersionIsEmptyUntilTheHostAnswers) {
  AndroidTool& tool = AndroidTool::single();
  tool.IniVersion();  // this host does not answer
  engine.frame(0.02f);
  EXPECT_EQ(tool.GetVersion(), "");
}

// The main menu asks for the bridge while its scene is being awakened.
class AsksForTheBridge : public Component {
 public:
  void awake() override { AndroidTool::single().IniVersion(); }
};

TEST_F(AndroidToolTest, OneBridgeObjectLivesAcrossSceneLoads) {
  // Looks at the roots of both the active and the persistent scene, so a second bridge object
  // would be counted wherever it was created.
  auto countBridgeObjects = [&] {
    int n = 0;
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
      for (GameObject* root : s->roots()) n += root->name() == "AndroidObj";
    return n;
  };
  // Here the bridge is first asked for from within a scene load. Its object must still outlive
  // that scene, or the loads below would destroy it.
  engine.replaceActiveScene(
      "MainMenu3", 0, [](Scene& s) { s.createObject("menu")->addComponent<AsksForTheBridge>(); });
  AndroidTool* first = &AndroidTool::single();
  EXPECT_EQ(countBridgeObjects(), 1);
  for (const char* scene : {"PlayerSelection", "MainMenu3", "The City 1"}) {
    engine.replaceActiveScene(
        scene, 1, [](Scene& s) { s.createObject("menu")->addComponent<AsksForTheBridge>(); });
    engine.frame(0.02f);
    EXPECT_EQ(&AndroidTool::single(), first) << scene;
    EXPECT_EQ(countBridgeObjects(), 1) << scene;
  }
  // Still the live receiver of host messages.
  hostSends("SetVersion", "HuaWei");
  engine.frame(0.02f);
  EXPECT_EQ(prefs.getString("VersionNum"), "HuaWei");
  // One call from the first load and three from the loop.
  EXPECT_EQ(RecordingHost::takeCalls().size(), 4u);  // one "Version" per menu creation
}

TEST_F(AndroidToolTest, TextCrossesTheBoundaryIntactAndMalformedTextArrivesReplaced) {
  AndroidTool& tool = AndroidTool::single();
  // The emoji lies outside the 16-bit range: Java holds it as a surrogate pair, and JNI's modified
  // UTF-8 writes it differently from standard UTF-8. A bridge that mixed the two encodings would
  // damage it.
  hostSends("SetVersion", "华为 😀");
  engine.frame(0.02f);
  EXPECT_EQ(tool.GetVersion(), "华为 😀");

  // Bytes that are not UTF-8 reach Java replaced, and come back as the replacement.
  ASSERT_TRUE(RecordingHost::control("answerVersionWith", {"\xff\xc3(x\xed\xa0\x80"}));
  tool.IniVersion();
  engine.frame(0.02f);
  EXPECT_EQ(tool.GetVersion(), "\xEF\xBF\xBD\xEF\xBF\xBD(x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(AndroidToolTest, AFailingOrMissingHostMethodIsLoggedAndTheGameGoesOn) {
  // Three ways to fail: the method throws, its parameters do not fit, or it does not exist. Each
  // returns false, and the Java exception must be cleared, since a pending one would upset the JNI
  // calls that follow; the advert call below shows that they still work.
  EXPECT_FALSE(RecordingHost::control("fails"));
  EXPECT_TRUE(
      log.contains("host method fails failed: java.lang.IllegalStateException: the host failed"));
  EXPECT_FALSE(RecordingHost::control("GameVideo1"));  // exists, but takes one text
  EXPECT_FALSE(RecordingHost::control("NoSuchMethod", {"a"}));
  AndroidTool::single().Ad2Func();
  EXPECT_EQ(RecordingHost::takeCalls(), Calls{{"ChaPing"}});
}

TEST_F(AndroidToolTest, WithoutAHostActivityTheCallsOnlyWriteTheirLines) {
  // Must come before the first use of AndroidTool in this test, because the tool keeps the
  // activity it finds when it is created.
  ASSERT_TRUE(RecordingHost::control("clearCurrentActivity"));
  AndroidTool& tool = AndroidTool::single();  // the handles are taken now, once
  EXPECT_TRUE(tool.jc);
  EXPECT_FALSE(tool.jo);
  // Drops whatever was logged while the tool was set up, as the comparison below is with the
  // complete log.
  log.clear();
  tool.Ad2Func();
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"插屏广告", "host call not made, no host: ChaPing"}));
}

}  // namespace
