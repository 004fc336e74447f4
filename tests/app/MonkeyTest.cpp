// The soak runs' random input: the same seed gives the same run, the host's exit is never
// pressed, and a stuck game is told from one waiting for the player.
#include <gtest/gtest.h>

#include "app/Monkey.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

// The tests refer to these by index. The areas are 20000 for Play, 6400 for Next and 128000 for
// Exit, so a choice by size alone would favour the exit. The rectangles do not overlap, so a press
// counts for at most one of them.
const std::vector<Monkey::Target> kScreen = {
    {"Play", {540, 300, 200, 100}},
    {"Next", {900, 300, 80, 80}},
    {"Exit", {0, 0, 640, 200}},  // the host's exit, a large button
};

// Plays a fresh Monkey and keeps each event as text with its frame number in front, so two runs
// compare equal only if both the events and their timing match.
std::vector<std::string> run(uint64_t seed, int frames) {
  Monkey monkey(seed);
  std::vector<std::string> seen;
  std::vector<InputEvent> events;
  for (int frame = 0; frame < frames; ++frame) {
    events.clear();
    monkey.act(frame, kScreen, 1280, 720, events);
    for (const InputEvent& e : events) seen.push_back(std::to_string(frame) + " " + formatEvent(e));
  }
  return seen;
}

TEST(Monkey, ASeedGivesTheSameRunAndAnotherSeedAnother) {
  EXPECT_EQ(run(7, 2000), run(7, 2000));
  EXPECT_NE(run(7, 2000), run(8, 2000));
}

TEST(Monkey, PressesMostlyTheLargestButtonAndNeverGoesDownOnTheHostsExit) {
  Monkey monkey(3);
  std::vector<InputEvent> events;
  int onPlay = 0, onNext = 0;
  const platform::ScreenRect exit = kScreen[2].rect;
  for (int frame = 0; frame < 20000; ++frame) {
    events.clear();
    monkey.act(frame, kScreen, 1280, 720, events);
    for (const InputEvent& e : events) {
      // Only the start of a press is checked; a move or a release over the exit does not fail the
      // test.
      if (e.kind != InputEvent::Kind::TouchDown && e.kind != InputEvent::Kind::PointerDown)
        continue;
      // Rectangles are half open: x = 640 is already outside the exit, whose x runs from 0 up to
      // but not including 640.
      ASSERT_FALSE(e.x >= exit.x && e.x < exit.xMax() && e.y >= exit.y && e.y < exit.yMax())
          << "frame " << frame << ": " << formatEvent(e);
      onPlay += kScreen[0].rect.x <= e.x && e.x < kScreen[0].rect.xMax() &&
                kScreen[0].rect.y <= e.y && e.y < kScreen[0].rect.yMax();
      onNext += kScreen[1].rect.x <= e.x && e.x < kScreen[1].rect.xMax() &&
                kScreen[1].rect.y <= e.y && e.y < kScreen[1].rect.yMax();
    }
  }
  // Without this floor the ratio below could pass on a handful of presses, such as one on Play and
  // none on Next.
  EXPECT_GT(onNext, 100);
  // Play has about 3.1 times the area of Next (20000 / 6400); asking for more than twice the
  // presses leaves room for chance.
  EXPECT_GT(onPlay, 2 * onNext);
}

TEST(Monkey, TellsAStuckGameFromOneWaitingForThePlayer) {
  struct Case {
    const char* what;
    Monkey::Watch each;
    float seconds;
    bool stuck;
  };
  // The 59 and 61 second cases bracket the limit. At 0.05 s a call, 61 s is about 1220 calls. The
  // last case shows that an unfinished load counts as stuck even with a button on screen.
  const Case cases[] = {
      {"frozen with no button", {0.05f, true, false, false}, 61, true},
      {"frozen with no button, not yet for long", {0.05f, true, false, false}, 59, false},
      {"frozen with a button to press", {0.05f, true, true, false}, 300, false},
      {"running with no button", {0.05f, false, false, false}, 300, false},
      {"a load that never completes", {0.05f, false, true, true}, 61, true},
  };
  for (const Case& c : cases) {
    Monkey monkey(1);
    std::string cause;
    // Stops at the first cause reported, so a later call cannot overwrite it with an empty string.
    for (float t = 0; t < c.seconds && cause.empty(); t += c.each.dt) cause = monkey.watch(c.each);
    EXPECT_EQ(!cause.empty(), c.stuck) << c.what << ": " << cause;
  }
  // A button that shows up in between starts the count again.
  Monkey monkey(1);
  // 1000 calls of 0.05 s make 50 s, below the limit. The two stretches together make 100 s, so the
  // second passes only if the button between them cleared the count.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(monkey.watch({0.05f, true, false, false}), "");
  EXPECT_EQ(monkey.watch({0.05f, true, true, false}), "");
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(monkey.watch({0.05f, true, false, false}), "");
}

// The whole program: a seed runs the same again, and its recording replays to the same end.
TEST(Monkey, ARunRepeatsForItsSeedAndItsRecordingReplaysIt) {
  TempDir dir;
  const std::vector<std::string> common = {"--headless", "--fixed-dt", "0.05", "--frames", "400"};
  // Each run gets its own data folder, so nothing saved by one can change the next, and returns
  // its dump as text for a comparison of the whole.
  auto run = [&](const std::string& name, std::vector<std::string> args) {
    std::filesystem::create_directories(dir / name);
    args.insert(args.begin(), common.begin(), common.end());
    args.insert(args.end(), {"--data-dir", dir / name, "--dump", dir / (name + ".json")});
    RunResult r = runWithoutDrawing(args);
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    return readFile(dir / (name + ".json"));
  };
  // Has to come first: it writes the recording that "replayed" reads.
  const std::string first = run("first", {"--monkey", "5", "--record", dir / "rec.txt"});
  EXPECT_EQ(run("again", {"--monkey", "5"}), first);
  EXPECT_EQ(run("replayed", {"--replay", dir / "rec.txt"}), first);
  // Guards the equalities above, which would also hold if the random input had no effect on the
  // dump.
  EXPECT_NE(run("other", {"--monkey", "6"}), first);
  EXPECT_NE(readFile(dir / "first/ironform.log").find("[app] monkey: scene MainMenu3 at frame 0"),
            std::string::npos);
}

}  // namespace
}  // namespace app::test
