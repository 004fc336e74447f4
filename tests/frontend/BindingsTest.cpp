// The game's key and pad bindings against the real screens: each names a button that some
// screen shows, one key or pad button never reaches two buttons at once, and the primary key
// alone plays from the menu into the first level and starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "content/Bindings.h"
#include "tests/frontend/ScreenTour.h"

using namespace platform;

namespace {

// The centre of the button a binding presses now, as the front-end finds it.
std::optional<Vector2> pressable(std::string_view name) { return UiSystem::pressPoint(name); }

class Bindings : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  Bindings() : ScreenFixture(content::registerScenes) {}

  // What a bound key does in the front-end: held down for a frame, it holds its button.
  bool pressKey(Key key) {
    bool shown = false;
    for (const platform::KeyBinding& b : content::keyBindings())
      shown = shown || (b.key == key && pressable(b.button));
    if (!shown) return false;
    BoundKeyFingers keys;
    keys.setBindings(content::keyBindings());
    keys.key(key, true, runtime->input());
    frame();
    keys.key(key, false, runtime->input());
    frame();
    return true;
  }

  std::set<std::string> reached;  // buttons some state let a binding press
  void check(const std::string& state) {
    std::map<std::string, std::set<std::string>> byInput;  // key or pad button → buttons
    for (const platform::KeyBinding& b : content::keyBindings()) {
      if (!pressable(b.button)) continue;
      reached.insert(std::string(b.button));
      if (b.key)
        byInput["key " + std::to_string(static_cast<int>(*b.key))].insert(std::string(b.button));
      if (b.padButton)
        byInput["pad " + std::to_string(static_cast<int>(*b.padButton))].insert(
            std::string(b.button));
    }
    for (const auto& [input, buttons] : byInput) {
      if (buttons.size() < 2) continue;
      std::string names;
      for (const std::string& n : buttons) names += " \"" + n + "\"";
      ADD_FAILURE() << state << ": " << input << " presses" << names;
    }
  }
};

TEST_F(Bindings, EachNamesAShownButtonAndNoInputPressesTwo) {
  const fronttest::Visit visit = [this](const std::string& state) { check(state); };
  fronttest::tourFrontEnd(*this, visit);
  fronttest::tourCity(*this, visit);
  for (const platform::KeyBinding& b : content::keyBindings())
    EXPECT_TRUE(reached.count(std::string(b.button))) << "no screen shows \"" << b.button << '"';
}

TEST_F(Bindings, EnterAlonePlaysFromTheMenuIntoTheFirstLevel) {
  channel("Other");
  runtime->scenes().load(0);
  frames(20);
  const char* screens[] = {"MainMenu3", "PlayerSelection", "MissionSelection", "MissionOneLevels"};
  for (const char* screen : screens) {
    ASSERT_EQ(sceneName(), screen);
    ASSERT_TRUE(pressKey(Key::Enter)) << screen;
    frames(2);
  }
  // The loading bar, then the city's briefing and its start button.
  for (int i = 0; i < 20000 && sceneName() == "MissionOneLevels"; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    frame();
  }
  ASSERT_EQ(sceneName(), "The City 1");
  frames(2);
  ASSERT_TRUE(pressKey(Key::Enter));
  EXPECT_TRUE(active("HUD/Pause Button"));
  ASSERT_TRUE(pressKey(Key::P));
  EXPECT_TRUE(active("Dialogs/Paused Dialog"));
  ASSERT_TRUE(pressKey(Key::P));
  EXPECT_FALSE(active("Dialogs/Paused Dialog"));
}

}  // namespace
