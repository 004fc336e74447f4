// The main menu: Play, the host's services, the channel's buttons and the flickering picture.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/MainMenu_KP.h"
#include "tests/frontend/ScreenFixture.h"

using namespace platform;
using fronttest::Call;
using fronttest::Calls;

namespace {

class MainMenuTest : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  MainMenuTest() : ScreenFixture([](SceneManager& s) { fronttest::registerFrontEnd(s); }) {}
};

TEST_F(MainMenuTest, PlayAsksForOneAdvertBeforeAnythingElse) {
  open("MainMenu3");
  host.clearCalls();
  Time::timeScale = 0;  // as a result dialog's main button may leave it
  bool checked = false;
  host.setHook("ChaPing", [&](const Call&) {
    // Nothing else of Play has happened yet.
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(sceneName(), "MainMenu3");
    checked = true;
  });
  tap("Canvas/Play");
  EXPECT_TRUE(checked);
  EXPECT_EQ(host.calls(), (Calls{{"ChaPing", {}}}));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_EQ(clicks(), 1);
  frame();
  EXPECT_EQ(sceneName(), "PlayerSelection");
  EXPECT_EQ(host.calls(), (Calls{{"ChaPing", {}}}));
}

TEST_F(MainMenuTest, ServiceButtonsClickThenCallTheirHostMethod) {
  channel("Oppo");  // shows every service button
  open("MainMenu3");
  seconds(0.5f);
  struct Case {
    const char* button;
    const char* method;
    const char* line;
  };
  const Case cases[] = {{"Canvas/More", "MoreGame", "更多精彩"},
                        {"Canvas/KeFu", "KeFu", "联系客服"},
                        {"Canvas/Privacy", "YinSiXieYi", "隐私协议"},
                        {"Canvas/Exit", "QorToAndroidExit", "退出游戏"}};
  for (const Case& c : cases) {
    host.clearCalls();
    log.clear();
    const int before = clicks();
    tap(c.button);
    EXPECT_EQ(clicks(), before + 1) << c.button;
    EXPECT_EQ(host.calls(), (Calls{{c.method, {}}})) << c.button;
    EXPECT_TRUE(log.contains(c.line)) << c.button;
    EXPECT_EQ(sceneName(), "MainMenu3");
  }
  // Exit hands the exit to the host and opens nothing of its own.
  EXPECT_FALSE(active("Canvas/ExitDialog"));
}

TEST_F(MainMenuTest, TheChannelShowsServiceButtonsAfterAMoment) {
  struct Case {
    const char* channel;  // nullptr: the host never answers
    bool more, kefu, privacy;
  };
  // The scene starts them hidden; an unknown channel leaves them so.
  const Case cases[] = {{"Oppo", true, true, true},    {"Vivo", false, true, true},
                        {"HuaWei", false, true, true}, {"Other", false, false, false},
                        {"oppo", false, false, false}, {nullptr, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel ? c.channel : "no answer");
    prefs.deleteAll();
    if (c.channel)
      channel(c.channel);
    else
      host.setHook("Version", nullptr);
    host.clearCalls();
    open("MainMenu3");
    EXPECT_EQ(host.calls(), (Calls{{"Version", {}}}));
    seconds(0.2f);  // answered, not yet applied
    EXPECT_FALSE(active("Canvas/More"));
    EXPECT_FALSE(active("Canvas/KeFu"));
    EXPECT_FALSE(active("Canvas/Privacy"));
    seconds(0.2f);
    EXPECT_EQ(active("Canvas/More"), c.more);
    EXPECT_EQ(active("Canvas/KeFu"), c.kefu);
    EXPECT_EQ(active("Canvas/Privacy"), c.privacy);
  }
}

TEST_F(MainMenuTest, AStoredChannelAppliesWhenTheHostIsSlow) {
  prefs.setString("VersionNum", "Oppo");  // answered on an earlier run
  open("MainMenu3");
  seconds(0.4f);
  EXPECT_TRUE(active("Canvas/More"));
  EXPECT_TRUE(active("Canvas/KeFu"));
  EXPECT_TRUE(active("Canvas/Privacy"));
}

TEST_F(MainMenuTest, ExitDialogButtons) {
  open("MainMenu3");
  // Nothing in the menu opens the dialog; a binding of the scene would, and hide the menu.
  object("Canvas/ExitDialog")->setActive(true);
  for (const char* hidden : {"Canvas/Play", "Canvas/Exit", "Canvas/Subtitle", "Canvas/Emblem"})
    object(hidden)->setActive(false);
  host.clearCalls();

  tap("Canvas/ExitDialog/Panel/Yes");
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(active("Canvas/ExitDialog"));
  EXPECT_TRUE(host.calls().empty());

  tap("Canvas/ExitDialog/Panel/No");
  EXPECT_EQ(clicks(), 2);
  EXPECT_FALSE(active("Canvas/ExitDialog"));
  for (const char* shown :
       {"Canvas/Play", "Canvas/KeFu", "Canvas/Exit", "Canvas/Subtitle", "Canvas/Emblem"})
    EXPECT_TRUE(active(shown)) << shown;
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(MainMenuTest, PrivacyTextOpensAndCloses) {
  open("MainMenu3");
  EXPECT_FALSE(active("Canvas/PrivacyText"));
  tap("Canvas/PolicyLink");
  EXPECT_TRUE(active("Canvas/PrivacyText"));
  EXPECT_TRUE(active("Canvas/PrivacyClose"));
  EXPECT_FALSE(active("Canvas/PolicyLink"));
  tap("Canvas/PrivacyClose");
  EXPECT_FALSE(active("Canvas/PrivacyText"));
  EXPECT_FALSE(active("Canvas/PrivacyClose"));
  EXPECT_TRUE(active("Canvas/PolicyLink"));
  EXPECT_EQ(host.calls(), (Calls{{"Version", {}}}));  // all in the scene, nothing for the host
}

// The picture, in a scene of its own: how often a picture is drawn, whatever it shows.
class Flicker : public ::testing::Test {
 protected:
  MemoryPreferenceStore prefs;
  Runtime runtime;
  Engine& engine = runtime.engine();
  Image* picture = nullptr;
  MainMenu_KP* menu = nullptr;

  void SetUp() override { Prefs::install(&prefs); }
  void TearDown() override { Prefs::install(nullptr); }

  void build(int pictures) {
    engine.replaceActiveScene("MainMenu3", 0, [&](Scene& s) {
      GameObject* shown = s.createObject("Picture");
      picture = shown->addComponent<Image>();
      menu = s.createObject("Menu")->addComponent<MainMenu_KP>();
      menu->playerobj1 = shown;
      for (int i = 0; i < pictures; ++i)
        menu->Background.push_back(Sprite::solid("p" + std::to_string(i), 1, 1, Color::white()));
    });
  }
  // Frames over `seconds` at `dt`; returns on how many of them a picture was put up.
  int picks(float seconds, float dt) {
    int count = 0;
    for (long i = 0; i < std::lround(seconds / dt); ++i) {
      picture->sprite = nullptr;
      engine.frame(dt);
      if (picture->sprite) ++count;
    }
    return count;
  }
};

TEST_F(Flicker, AtMostTenPicturesASecond) {
  build(4);
  engine.frame(0.001f);
  EXPECT_NE(picture->sprite, nullptr) << "the first frame after time 0 already shows one";
  for (float dt : {0.005f, 0.016f, 0.033f}) {
    const int n = picks(1.0f, dt);
    EXPECT_LE(n, 10) << dt;
    EXPECT_GE(n, 8) << dt;
  }
}

TEST_F(Flicker, OnePictureNeverChanges) {
  build(1);
  const SpritePtr only = menu->Background[0];
  for (int i = 0; i < 60; ++i) {
    engine.frame(0.016f);
    EXPECT_EQ(picture->sprite, only);
  }
}

TEST_F(Flicker, ThePeriodSetsTheRate) {
  build(3);
  menu->period = 0.5f;
  engine.frame(0.01f);
  EXPECT_LE(picks(2.0f, 0.01f), 4);
}

}  // namespace
