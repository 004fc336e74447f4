// Pieces of the front-end that need no window: device events to engine events, the dump's JSON
// strings, the level hook.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/DeviceInput.h"
#include "app/Json.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "tests/app/HeadlessReplay.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

// A window of 640 × 360 points on a 1280 × 720 pixel drawable (a high-density screen).
struct DeviceCase {
  // Printed when a check fails, because the cases share one loop and a line number alone would not
  // tell them apart.
  const char* what;
  SDL_Event event;
  InputEvent::Kind kind;
  // The expected position in drawable pixels counted from the bottom left, so x runs from 0 to
  // 1279 and y from 0 to 719.
  float x, y;
};

// Starts from a zeroed event and fills the union member that SDL pairs with the type: motion for
// moves, button for presses and releases. Coordinates are window points counted from the top left,
// as SDL reports them.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so 0.5 is the
// middle at any resolution.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Points double into pixels and y flips around the last row: the mouse at (639, 359) becomes
// (1278, 718), then y = 719 - 718 = 1. A finger at 1.0 would land on pixel 1280 or 720, one past
// the edge, so it is held to 1279 or 719; the bottom edge therefore gives y = 0.
TEST(DeviceInput, PositionsBecomePixelsFromTheBottomLeft) {
  const DeviceCase cases[] = {
      {"mouse top left", mouse(SDL_MOUSEBUTTONDOWN, 0, 0), InputEvent::Kind::PointerDown, 0, 719},
      {"mouse bottom right", mouse(SDL_MOUSEBUTTONUP, 639, 359), InputEvent::Kind::PointerUp, 1278,
       1},
      {"mouse move", mouse(SDL_MOUSEMOTION, 320, 180), InputEvent::Kind::PointerMove, 640, 359},
      {"finger centre", finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), InputEvent::Kind::TouchDown, 640,
       359},
      {"finger bottom edge", finger(SDL_FINGERMOTION, 77, 0.25f, 1.0f), InputEvent::Kind::TouchMove,
       320, 0},
      {"finger right edge", finger(SDL_FINGERUP, 77, 1.0f, 0.0f), InputEvent::Kind::TouchUp, 1279,
       719},
  };
  // One translator serves every case, and finger 77 goes down, moves and lifts in that order.
  // Putting the move first would break the test, as a finger that never went down gives no event.
  DeviceInput input;
  input.setScreen(640, 360, 1280, 720);
  for (const DeviceCase& c : cases) {
    std::vector<InputEvent> out;
    input.translate(c.event, out);
    // An assertion, not an expectation, because the next lines index out[0].
    ASSERT_EQ(out.size(), 1u) << c.what;
    EXPECT_EQ(out[0].kind, c.kind) << c.what;
    EXPECT_FLOAT_EQ(out[0].x, c.x) << c.what;
    EXPECT_FLOAT_EQ(out[0].y, c.y) << c.what;
  }
}

// Device id 9001 gets 0 and 4242 gets 1. Lifting 9001 still reports id 0 and then frees it, so
// 31337 takes 0 while 4242 keeps 1.
TEST(DeviceInput, FingersGetSmallIdsReusedAfterTheyLift) {
  DeviceInput input;
  input.setScreen(100, 100, 100, 100);
  std::vector<InputEvent> out;
  input.translate(finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f), out);
  input.translate(finger(SDL_FINGERDOWN, 4242, 0.2f, 0.2f), out);
  input.translate(finger(SDL_FINGERUP, 9001, 0.1f, 0.1f), out);
  input.translate(finger(SDL_FINGERDOWN, 31337, 0.3f, 0.3f), out);
  input.translate(finger(SDL_FINGERMOTION, 555, 0.3f, 0.3f), out);  // never went down: dropped
  // Five events go in and four come out, since the move of the unknown finger 555 adds nothing.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].id, 0);
  EXPECT_EQ(out[1].id, 1);
  EXPECT_EQ(out[2].id, 0);
  EXPECT_EQ(out[3].id, 0);  // the freed id
}

TEST(DeviceInput, KeysSkipRepeatsAndTouchCopiesOfTheMouse) {
  DeviceInput input;
  input.setScreen(100, 100, 100, 100);
  std::vector<InputEvent> out;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  input.translate(key, out);
  // SDL marks the key events it generates while a key is held with a non-zero repeat, so this
  // second event must add nothing.
  key.key.repeat = 1;
  input.translate(key, out);
  // SDL also sends a touch as a mouse event, marked with this id. The finger event already carries
  // the touch, so letting the copy through would press twice.
  SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  copy.button.which = SDL_TOUCH_MOUSEID;
  input.translate(copy, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::KeyDown);
  EXPECT_EQ(out[0].key, platform::Key::Escape);
}

// The digits are checked at both ends because SDL orders its scancodes 1 to 9 and then 0, so an
// offset from 0 would map them wrongly. The Android back key arrives as AC_BACK and acts as
// Escape. A key the engine lacks gives an empty result.
TEST(DeviceInput, ScancodesMapToTheEnginesKeys) {
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_A), platform::Key::A);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_Z), platform::Key::Z);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_1), platform::Key::Num1);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_9), platform::Key::Num9);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_0), platform::Key::Num0);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_F12), platform::Key::F12);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_RETURN), platform::Key::Enter);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_AC_BACK), platform::Key::Escape);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_RIGHT), platform::Key::Right);
  EXPECT_FALSE(keyFromScancode(SDL_SCANCODE_CAPSLOCK));
}

TEST(Json, QuotedStringsAlwaysParse) {
  struct Case {
    std::string in, out;
  };
  // Each byte that is not part of valid UTF-8 becomes its own U+FFFD (EF BF BD): the two bytes of
  // the cut sequence give two, the three of the surrogate give three. The string with a zero byte
  // needs its length of 5, or construction would stop at the zero.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"line\nbreak\ttab\r", "\"line\\nbreak\\ttab\\r\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x1f\x7f", "\"\\u001f\\u007f\""},
      {"第二关", "\"第二关\""},
      {"emoji \xF0\x9F\x98\x80", "\"emoji \xF0\x9F\x98\x80\""},
      {"cut \xE7\xAC", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},    // a truncated sequence
      {"over \xC0\xAF", "\"over \xEF\xBF\xBD\xEF\xBF\xBD\""},  // an overlong slash
      {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) EXPECT_EQ(json::quote(c.in), c.out) << c.in;
  EXPECT_EQ(json::number(1280), "1280");
  EXPECT_EQ(json::number(0.5), "0.5");
  // JSON has no way to write NaN, so it becomes 0 and the dump still parses.
  EXPECT_EQ(json::number(std::nan("")), "0");
}

// --level reaches the game before its first scene is built.
TEST(App, TheLevelHookRunsBeforeTheFirstSceneIsBuilt) {
  TempDir dir;
  // Declared before the App, so it outlives the hooks that hold a reference to it.
  std::vector<std::string> order;
  AppConfig config;
  config.headless = true;
  config.dataDir = dir.path();
  config.level = 4;
  config.frames = 2;
  GameHooks hooks;
  hooks.registerScenes = [&order](platform::SceneManager& s) {
    s.add("First", [&order](platform::Scene&) { order.push_back("built First"); });
    s.add("Second", [&order](platform::Scene&) { order.push_back("built Second"); });
  };
  hooks.onLevelFlag = [&order](int level) { order.push_back("level " + std::to_string(level)); };
  // Picks the scene registered second, which shows that registering a scene does not build it.
  config.scene = "Second";
  App app(config, hooks);
  ASSERT_EQ(app.start(), 0) << app.error();
  EXPECT_EQ(app.run(), 0);
  // Comparing the whole list also proves that "First" was never built and that each hook ran once,
  // although the run lasts two frames.
  EXPECT_EQ(order, (std::vector<std::string>{"level 4", "built Second"}));
}

// A replay's press reaches only a button the player could press: one under a panel fails the run.
TEST(App, APressOfACoveredButtonFailsNamingTheLine) {
  TempDir dir;
  AppConfig config = headlessReplay(dir, "wait 1\npress Open\npress Hidden\n");
  // Static so that the lambdas can count without a capture; set back to 0 on the next line in case
  // the test is repeated within one process.
  static int opened = 0;
  opened = 0;
  GameHooks hooks;
  hooks.registerScenes = [](platform::SceneManager& s) {
    s.add("Covered", [](platform::Scene& scene) {
      platform::GameObject* canvas = addCanvas(scene);
      addButton(scene, "Hidden", *canvas, {0.5f, 0.5f}, {0, 0}, {100, 50});
      auto* panel = scene.createObject("Panel", &canvas->transform());  // drawn over Hidden
      platform::RectTransform::ensure(*panel).stretch();
      panel->addComponent<platform::Image>();
      // A child of the panel, so it is drawn over the panel and stays pressable while Hidden does
      // not.
      addButton(scene, "Open", *panel, {0, 0}, {10, 10}, {100, 50})->onClick.add([] { ++opened; });
    });
  };
  App app(config, hooks);
  ASSERT_EQ(app.start(), 0) << app.error();
  EXPECT_EQ(app.run(), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_NE(app.error().find("script.txt:3"), std::string::npos) << app.error();
  EXPECT_NE(app.error().find("Hidden"), std::string::npos) << app.error();
}

}  // namespace
}  // namespace app::test
