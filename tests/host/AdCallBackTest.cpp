// Rewards combine, come out again, and never reach a component that is gone.
#include <gtest/gtest.h>

#include "host/AdCallBack.h"
#include "host/AndroidToolEnum.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

TEST(AdCallBackTest, CombinedRewardsRunInOrderAndTheLastRunOfARemovedOneComesOut) {
  std::string ran;
  // Copies of a reward stay equal to it, so subtracting `a` takes out an `a` added earlier.
  // Identity counts, not what the lambda does.
  AdCallBack a = [&] { ran += "a"; };
  AdCallBack b = [&] { ran += "b"; };
  AdCallBack c = [&] { ran += "c"; };
  struct Case {
    AdCallBack reward;
    std::string runs;
  };
  // Subtraction looks for the whole right-hand run, in order, and takes out its last match. In `a
  // + b + a - (a + b)` the held run is a, b, a; the pair a, b matches only at the front, so the
  // trailing a stays.
  const std::vector<Case> cases = {
      {a + b + a, "aba"},
      {a + b + a - a, "ab"},       // the last occurrence goes
      {a + b + a - (a + b), "a"},  // a run of several, in order
      {a + b - (b + a), "ab"},     // not in that order: nothing goes
      {a - b, "a"},                // not held: nothing goes
      {a - AdCallBack(), "a"},
      {(a + b) - a - b, ""},
      {AdCallBack([&] { ran += "a"; }) + a - a, "a"},  // an equal-looking lambda is another reward
      {a + c, "ac"},
  };
  for (const Case& t : cases) {
    ran.clear();
    // One case ends up empty and is run like the others: calling an empty reward has to do
    // nothing.
    t.reward();
    EXPECT_EQ(ran, t.runs);
    EXPECT_EQ(t.reward.empty(), t.runs.empty());
  }
  EXPECT_EQ(a + b, a + b);
  EXPECT_FALSE(a + b == b + a);
}

class Screen : public Component {
 public:
  int unlocked = 0;
  void UnlockLevel() { ++unlocked; }
  // A second member of the same component, to show that removing one member's reward leaves the
  // other's in place.
  void Other() {}
};

TEST(AdCallBackTest, AMemberRewardIsTheSameRewardEveryTimeAndSkipsAComponentThatIsGone) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  Screen* screen = nullptr;
  engine.replaceActiveScene("LevelSelection", 3, [&](Scene& s) {
    screen = s.createObject("screen")->addComponent<Screen>();
  });
  AdCallBack held = AdCallBack(screen, &Screen::UnlockLevel) + AdCallBack(screen, &Screen::Other);
  held -= AdCallBack(screen, &Screen::UnlockLevel);  // made anew, still the same reward
  EXPECT_EQ(held, AdCallBack(screen, &Screen::Other));

  AdCallBack reward(screen, &Screen::UnlockLevel);
  reward();
  EXPECT_EQ(screen->unlocked, 1);
  screen->destroy();  // gone at the end of this frame
  // The object is still in memory until the frame ends, so the counter can be read below, but the
  // reward must already skip it.
  reward();
  EXPECT_EQ(screen->unlocked, 1);
  engine.replaceActiveScene("MainMenu3", 0, [](Scene&) {});
  reward();  // the screen's memory is freed; nothing may touch it
}

TEST(AdCallBackTest, ARewardThatReplacesItselfWhileRunningFinishesTheOldOne) {
  std::string ran;
  AdCallBack entry;
  // The first part overwrites `entry` in the middle of its own call, so that call has to keep the
  // old rewards alive until both have run. It adds "12"; the second call finds only the
  // replacement and adds "new".
  entry = AdCallBack([&] {
            ran += "1";
            entry = AdCallBack([&] { ran += "new"; });
          }) +
          AdCallBack([&] { ran += "2"; });
  entry();
  entry();
  EXPECT_EQ(ran, "12new");
}

TEST(AndroidToolEnumTest, OnlyTheDecimalNumberOfAMemberNamesAType) {
  // 4294967297 is 2^32 + 1 and would pass for 1 if it wrapped to 32 bits. The last text needs its
  // explicit length: without it the string would end at the zero byte and be a valid "1".
  const std::vector<std::pair<std::string, std::optional<AndroidToolEnum>>> cases = {
      {"0", AndroidToolEnum::None},
      {"1", AndroidToolEnum::VideoClick},
      {"+1", AndroidToolEnum::VideoClick},
      {"01", AndroidToolEnum::VideoClick},
      {"-0", AndroidToolEnum::None},
      {"2", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"1 ", std::nullopt},
      {"0x1", std::nullopt},
      {"1e0", std::nullopt},
      {"++1", std::nullopt},
      {"+-1", std::nullopt},
      {"4294967297", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(androidToolEnumFromText(text), type) << text;
  EXPECT_EQ(androidToolEnumName(AndroidToolEnum::None), "None");
  EXPECT_EQ(androidToolEnumName(static_cast<AndroidToolEnum>(7)), "7");
}

}  // namespace
