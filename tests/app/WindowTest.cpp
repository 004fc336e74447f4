// The front-end in a real window (under Xvfb; skipped where there is no display): resizes reach
// the game's layout and the drawing, and the mouse lands where the player sees it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/App.h"
#include "app/Dump.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "tests/app/HeadlessReplay.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

using platform::Vector2;

int presses = 0;

// A canvas with one button anchored 20 units from the bottom-right corner.
void buildCornerScene(platform::Scene& scene) {
  addButton(scene, "Corner Button", *addCanvas(scene), Vector2(1, 0), Vector2(-20, 20),
            Vector2(120, 80))
      ->onClick.add([] { ++presses; });
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A missing display fails rather than skips: scripts/test.sh starts Xvfb for these tests.
    ASSERT_TRUE(display && *display) << "needs a display (scripts/test.sh starts Xvfb)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    presses = 0;
    config.width = 640;
    config.height = 360;
    config.dataDir = dir.path();
    config.fixedDt = 0.02f;
    hooks.registerScenes = [](platform::SceneManager& s) { s.add("Corner", buildCornerScene); };
  }

  // Steps until the engine sees the given screen width (the window system answers a resize
  // asynchronously), at most `limit` frames.
  bool stepUntilWidth(App& app, int width, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (!app.step()) return false;
      if (app.runtime().input().state().screenWidth == width) return true;
      SDL_Delay(5);
    }
    return false;
  }

  static platform::ScreenRect cornerButton() {
    std::vector<platform::VisibleButton> buttons;
    platform::UiSystem::collectVisible(&buttons, nullptr);
    for (const auto& b : buttons)
      if (b.name == "Corner Button") return b.rect;
    ADD_FAILURE() << "no Corner Button on screen";
    return {};
  }

  // The button keeps equal right and bottom margins (20 units at the canvas scale).
  static void expectInBottomRightCorner(const platform::ScreenRect& r, int width, int height) {
    float right = static_cast<float>(width) - r.xMax();
    float bottom = r.y;
    EXPECT_GT(right, 0) << width << "x" << height;
    EXPECT_NEAR(right, bottom, 0.5f) << width << "x" << height;
    EXPECT_LT(r.x, static_cast<float>(width)) << width << "x" << height;
    EXPECT_GT(r.x, static_cast<float>(width) * 0.5f) << width << "x" << height;
    EXPECT_LT(r.yMax(), static_cast<float>(height) * 0.5f) << width << "x" << height;
  }

  TempDir dir;
  AppConfig config;
  GameHooks hooks;
};

TEST_F(WindowTest, AResizeKeepsABottomRightButtonInTheCorner) {
  config.screenshot = dir / "after.png";
  App app(config, hooks);
  ASSERT_EQ(app.start(), 0) << app.error();
  ASSERT_NE(app.window(), nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.step());
  int w = 0, h = 0;
  app.screenSize(w, h);
  expectInBottomRightCorner(cornerButton(), w, h);
  platform::ScreenRect before = cornerButton();

  for (auto [newW, newH] : {std::pair{1000, 600}, std::pair{500, 700}}) {
    SDL_SetWindowSize(app.window(), newW, newH);
    ASSERT_TRUE(stepUntilWidth(app, newW)) << "the resize to " << newW << " never arrived";
    ASSERT_TRUE(app.step());  // the layout of a frame that saw the new size
    app.screenSize(w, h);
    EXPECT_EQ(w, newW);
    EXPECT_EQ(h, newH);
    platform::ScreenRect after = cornerButton();
    expectInBottomRightCorner(after, w, h);
    EXPECT_NE(after.x, before.x);
  }

  ASSERT_EQ(app.finish(), 0) << app.error();
  std::string png = readFile(dir / "after.png");
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&png](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 500u);  // the screenshot follows the window
  EXPECT_EQ(be32(20), 700u);
}

// SDL's mouse is y-down in window points; the press must land on the button the player sees.
TEST_F(WindowTest, AMouseClickOnTheButtonPressesIt) {
  App app(config, hooks);
  ASSERT_EQ(app.start(), 0) << app.error();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.step());
  platform::ScreenRect r = cornerButton();
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(app.window(), &ww, &wh);
  app.screenSize(pw, ph);
  Vector2 centre = r.center();
  auto push = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = static_cast<int>(centre.x * static_cast<float>(ww) / static_cast<float>(pw));
    e.button.y = static_cast<int>((static_cast<float>(ph) - 1 - centre.y) * static_cast<float>(wh) /
                                  static_cast<float>(ph));
    SDL_PushEvent(&e);
  };
  push(SDL_MOUSEBUTTONDOWN);
  ASSERT_TRUE(app.step());
  push(SDL_MOUSEBUTTONUP);
  ASSERT_TRUE(app.step());
  EXPECT_EQ(presses, 1);

  // A click well away from it presses nothing.
  centre = Vector2(10, static_cast<float>(ph) - 10);
  push(SDL_MOUSEBUTTONDOWN);
  ASSERT_TRUE(app.step());
  push(SDL_MOUSEBUTTONUP);
  ASSERT_TRUE(app.step());
  EXPECT_EQ(presses, 1);
}

// A bound key presses its on-screen button, held while the key is.
TEST_F(WindowTest, ABoundKeyPressesItsButton) {
  hooks.bindings = {{platform::Key::Space, std::nullopt, "Corner Button", "press the corner"}};
  App app(config, hooks);
  ASSERT_EQ(app.start(), 0) << app.error();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(app.step());
  auto key = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  };
  key(SDL_KEYDOWN);
  ASSERT_TRUE(app.step());
  ASSERT_TRUE(app.step());  // held: no press yet
  EXPECT_EQ(presses, 0);
  key(SDL_KEYUP);
  ASSERT_TRUE(app.step());
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace app::test
