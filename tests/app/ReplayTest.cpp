// Recording and replaying runs of the real program, and the replay format itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Replay.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

const std::map<std::string, std::optional<std::string>> kNoDisplay = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

// The game's own lines of a run's log (the front-end's "[app]" lines name files and modes).
std::vector<std::string> gameLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[app] ", 0) != 0) lines.push_back(line);
  return lines;
}

// A play-through written by hand: presses by name, the back key, a bound key (Enter presses the
// Dev Button) and clicks on the world, which draw random numbers.
const char* kPlayThrough =
    "# the development scene, by hand\n"
    "wait 3\n"
    "press Dev Button\n"
    "10 pointer-down 300 400\n"
    "11 pointer-up 300 400\n"
    "back\n"
    "wait 2\n"
    "20 key-down Enter\n"
    "22 key-up Enter\n"
    "25 pointer-down 640.5 300.25\n"
    "25 pointer-up 640.5 300.25\n"
    "press Dev Button\n"
    "wait 5\n";

TEST(Replay, ARecordedRunReplaysToTheSameDumpSavedKeysAndLogLines) {
  TempDir dir;
  writeFile(dir / "hand.txt", kPlayThrough);
  std::filesystem::create_directories(dir / "first");
  std::filesystem::create_directories(dir / "second");
  const std::vector<std::string> common = {"--headless", "--scene", "Dev", "--fixed-dt", "0.02",
                                           "--seed", "7"};

  auto first = common;
  first.insert(first.end(), {"--replay", dir / "hand.txt", "--record", dir / "rec.txt",
                             "--data-dir", dir / "first", "--dump", dir / "first.json"});
  RunResult recorded = runProgram(first, kNoDisplay);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;

  auto second = common;
  second.insert(second.end(), {"--replay", dir / "rec.txt", "--data-dir", dir / "second",
                               "--dump", dir / "second.json"});
  RunResult replayed = runProgram(second, kNoDisplay);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;

  std::string dump = readFile(dir / "first.json");
  EXPECT_EQ(dump, readFile(dir / "second.json"));
  EXPECT_NE(dump.find("Menu presses: 3"), std::string::npos) << dump;

  RunResult prefsFirst = runProgram({"prefs", "list", "--data-dir", dir / "first"});
  RunResult prefsSecond = runProgram({"prefs", "list", "--data-dir", dir / "second"});
  EXPECT_EQ(prefsFirst.out, prefsSecond.out);
  EXPECT_NE(prefsFirst.out.find("DevMenuPresses\tint\t3\n"), std::string::npos) << prefsFirst.out;
  EXPECT_NE(prefsFirst.out.find("DevWorldClicks\tint\t2\n"), std::string::npos) << prefsFirst.out;
  EXPECT_NE(prefsFirst.out.find("DevLastRoll\ttext\t"), std::string::npos) << prefsFirst.out;

  auto linesFirst = gameLines(readFile(dir / "first/ironform.log"));
  auto linesSecond = gameLines(readFile(dir / "second/ironform.log"));
  EXPECT_EQ(linesFirst, linesSecond);
  EXPECT_EQ(std::count(linesFirst.begin(), linesFirst.end(), "dev: back key"), 1);
  // Three presses, two clicks, one back key.
  EXPECT_EQ(std::count_if(linesFirst.begin(), linesFirst.end(),
                          [](const std::string& l) { return l.rfind("dev: ", 0) == 0; }),
            6);

  // The recording carries the seed, so a replay without --seed draws the same numbers.
  std::filesystem::create_directories(dir / "third");
  RunResult unseeded = runProgram({"--headless", "--scene", "Dev", "--fixed-dt", "0.02", "--replay",
                                   dir / "rec.txt",
                                   "--data-dir", dir / "third"},
                                  kNoDisplay);
  ASSERT_EQ(unseeded.exitCode, 0) << unseeded.err;
  EXPECT_EQ(gameLines(readFile(dir / "third/ironform.log")), linesFirst);
}

TEST(Replay, APressOfNoSuchButtonStopsTheRunNamingTheLine) {
  TempDir dir;
  writeFile(dir / "script.txt", "# start\nwait 2\npress Start Game\nwait 100\n");
  RunResult r = runProgram({"--headless", "--replay", dir / "script.txt", "--data-dir",
                            dir.path().string(), "--dump", dir / "d.json"},
                           kNoDisplay);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("script.txt:3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("press Start Game"), std::string::npos) << r.err;
  // The run stopped at the failing line and still wrote what the player saw then.
  EXPECT_NE(readFile(dir / "d.json").find("\"frame\": 2"), std::string::npos);
}

TEST(Replay, AMalformedScriptFailsAtStartNamingTheLine) {
  TempDir dir;
  writeFile(dir / "bad.txt", "wait 2\n\n5 pointer-down 10\n");
  RunResult r = runProgram({"--headless", "--replay", dir / "bad.txt", "--data-dir",
                            dir.path().string()},
                           kNoDisplay);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("bad.txt:3"), std::string::npos) << r.err;
}

TEST(ReplayScript, RejectsBadLinesNamingThem) {
  const char* bad[] = {
      "jump 3",           "wait",           "wait -1",          "wait x",
      "press",            "back now",       "3 pointer-down 1", "3 pointer-down 1 2 3",
      "3 key-down Hyper", "3 pad-down Z",   "3 pad-axis LeftX 2", "3 size 0 10",
      "3 teleport",       "-1 back-down",   "3x back-down",     "seed abc",
  };
  for (const char* line : bad) {
    std::string error;
    auto script = ReplayScript::parse(std::string("# ok\n") + line + "\n", "s.txt", error);
    EXPECT_FALSE(script) << line;
    EXPECT_NE(error.find("s.txt:2"), std::string::npos) << line << " -> " << error;
  }
}

TEST(ReplayScript, EveryEventReadsBackAsWritten) {
  const char* lines[] = {
      "pointer-down 10.5 20",  "pointer-move 0 719",    "pointer-up 1279 0",
      "touch-down 3 100 200",  "touch-move 3 101 201",  "touch-up 3 101 201",
      "key-down Num7",         "key-up F12",            "back-down",
      "back-up",               "pad-down LeftShoulder", "pad-up DpadLeft",
      "pad-axis TriggerLeft 0.25", "pad-axis LeftY -1", "pad-connected 1",
      "size 1920 1080",
  };
  for (const char* line : lines) {
    std::string error;
    auto e = parseEvent(line, error);
    ASSERT_TRUE(e) << line << ": " << error;
    EXPECT_EQ(formatEvent(*e), line);
  }
}

// When each kind of line happens: presses and the back key take two frames, waits count from
// the frame they are reached, stamped lines wait for their frame and the line after one runs a
// frame later.
TEST(ReplayPlayer, StepsLandOnTheirFrames) {
  std::string error;
  auto script = ReplayScript::parse(
      "wait 2\npress A\n4 key-down Space\nback\n9 key-up Space\nwait 1\n", "s", error);
  ASSERT_TRUE(script) << error;
  ReplayPlayer player(std::move(*script));
  std::vector<std::string> seen;
  auto find = [](const std::string& name) -> std::optional<platform::Vector2> {
    if (name == "A") return platform::Vector2(50, 60);
    return std::nullopt;
  };
  int frame = 0;
  for (; frame < 20; ++frame) {
    auto result = player.feed(
        frame, [&](const InputEvent& e) { seen.push_back(std::to_string(frame) + " " + formatEvent(e)); },
        find, error);
    if (result == ReplayPlayer::Result::Finished) break;
    ASSERT_NE(result, ReplayPlayer::Result::Failed) << error;
  }
  const std::vector<std::string> expected = {
      "2 pointer-down 50 60", "3 pointer-up 50 60", "4 key-down Space",
      "5 back-down",          "6 back-up",          "9 key-up Space",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(frame, 11);  // the last wait starts the frame after the stamped line: 10 plus one
}

}  // namespace
}  // namespace app::test
