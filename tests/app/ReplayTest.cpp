// Recording and replaying runs of the real program, and the replay format itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/Replay.h"
#include "tests/app/Program.h"

namespace app::test {
namespace {

// The game's own lines of a run's log (the front-end's "[app]" lines name files and modes).
std::vector<std::string> gameLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[app] ", 0) != 0) lines.push_back(line);
  return lines;
}

// A play-through written by hand: presses by name, the back key, a bound key (Enter presses the
// Dev Button), a held button and clicks on the world, which draw random numbers.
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
    "wait 5\n"
    "hold Dev Button 4\n"
    "wait 6\n";

TEST(Replay, ARecordedRunReplaysToTheSameDumpSavedKeysAndLogLines) {
  TempDir dir;
  writeFile(dir / "hand.txt", kPlayThrough);
  std::filesystem::create_directories(dir / "first");
  std::filesystem::create_directories(dir / "second");
  const std::vector<std::string> common = {"--headless", "--scene", "Dev", "--fixed-dt",
                                           "0.02",       "--seed",  "7"};

  auto first = common;
  first.insert(first.end(), {"--replay", dir / "hand.txt", "--record", dir / "rec.txt",
                             "--data-dir", dir / "first", "--dump", dir / "first.json"});
  RunResult recorded = runWithoutDrawing(first);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;

  auto second = common;
  second.insert(second.end(), {"--replay", dir / "rec.txt", "--data-dir", dir / "second", "--dump",
                               dir / "second.json"});
  RunResult replayed = runWithoutDrawing(second);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;

  std::string dump = readFile(dir / "first.json");
  EXPECT_EQ(dump, readFile(dir / "second.json"));
  EXPECT_NE(dump.find("Menu presses: 4"), std::string::npos) << dump;

  RunResult prefsFirst = runProgram({"prefs", "list", "--data-dir", dir / "first"});
  RunResult prefsSecond = runProgram({"prefs", "list", "--data-dir", dir / "second"});
  EXPECT_EQ(prefsFirst.out, prefsSecond.out);
  EXPECT_NE(prefsFirst.out.find("DevMenuPresses\tint\t4\n"), std::string::npos) << prefsFirst.out;
  EXPECT_NE(prefsFirst.out.find("DevWorldClicks\tint\t2\n"), std::string::npos) << prefsFirst.out;
  EXPECT_NE(prefsFirst.out.find("DevLastRoll\ttext\t"), std::string::npos) << prefsFirst.out;

  auto linesFirst = gameLines(readFile(dir / "first/ironform.log"));
  auto linesSecond = gameLines(readFile(dir / "second/ironform.log"));
  EXPECT_EQ(linesFirst, linesSecond);
  EXPECT_EQ(std::count(linesFirst.begin(), linesFirst.end(), "dev: back key"), 1);
  // Four presses, two clicks, one back key.
  EXPECT_EQ(std::count_if(linesFirst.begin(), linesFirst.end(),
                          [](const std::string& l) { return l.rfind("dev: ", 0) == 0; }),
            7);

  // The recording carries the seed, so a replay without --seed draws the same numbers.
  std::filesystem::create_directories(dir / "third");
  RunResult unseeded =
      runWithoutDrawing({"--headless", "--scene", "Dev", "--fixed-dt", "0.02", "--replay",
                         dir / "rec.txt", "--data-dir", dir / "third"});
  ASSERT_EQ(unseeded.exitCode, 0) << unseeded.err;
  EXPECT_EQ(gameLines(readFile(dir / "third/ironform.log")), linesFirst);
}

// A level in play, away from the screen for ten frames: the recording keeps both focus lines,
// and both the run and its replay end on the pause dialog with the game frozen.
TEST(Replay, GoingToTheBackgroundIsRecordedAndReplayedAndPausesPlay) {
  TempDir dir;
  writeFile(dir / "hand.txt",
            "wait 30\npress Start Button\nwait 10\n60 focus-lost\n70 focus-gained\nwait 20\n");
  const std::vector<std::string> common = {"--headless", "--scene", "The City 1", "--fixed-dt",
                                           "0.02",       "--seed",  "3"};
  auto first = common;
  first.insert(first.end(), {"--replay", dir / "hand.txt", "--record", dir / "rec.txt",
                             "--data-dir", dir.path().string(), "--dump", dir / "first.json"});
  RunResult recorded = runWithoutDrawing(first);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const std::string recording = readFile(dir / "rec.txt");
  EXPECT_NE(recording.find("\n60 focus-lost\n70 focus-gained\n"), std::string::npos) << recording;

  auto second = common;
  second.insert(second.end(), {"--replay", dir / "rec.txt", "--data-dir", dir.path().string(),
                               "--dump", dir / "second.json"});
  RunResult replayed = runWithoutDrawing(second);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  for (const char* dump : {"first.json", "second.json"}) {
    const std::string json = readFile(dir / dump);
    EXPECT_NE(json.find("\"timeScale\": 0,"), std::string::npos) << dump;
    EXPECT_NE(json.find("{\"name\": \"Resume Button\""), std::string::npos) << dump;
  }
}

TEST(Replay, APressOfNoSuchButtonStopsTheRunNamingTheLine) {
  TempDir dir;
  writeFile(dir / "script.txt", "# start\nwait 2\npress Start Game\nwait 100\n");
  RunResult r = runWithoutDrawing({"--headless", "--replay", dir / "script.txt", "--data-dir",
                                   dir.path().string(), "--dump", dir / "d.json"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("script.txt:3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("press Start Game"), std::string::npos) << r.err;
  // The run stopped at the failing line and still wrote what the player saw then.
  EXPECT_NE(readFile(dir / "d.json").find("\"frame\": 2"), std::string::npos);
}

TEST(Replay, AMalformedScriptFailsAtStartNamingTheLine) {
  TempDir dir;
  writeFile(dir / "bad.txt", "wait 2\n\n5 pointer-down 10\n");
  RunResult r = runWithoutDrawing(
      {"--headless", "--replay", dir / "bad.txt", "--data-dir", dir.path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("bad.txt:3"), std::string::npos) << r.err;
}

TEST(ReplayScript, RejectsBadLinesNamingThem) {
  const char* bad[] = {
      "jump 3",
      "wait",
      "wait -1",
      "wait x",
      "press",
      "hold",
      "hold Fire",
      "hold Fire 0",
      "hold Fire x",
      "back now",
      "3 pointer-down 1",
      "3 pointer-down 1 2 3",
      "3 key-down Hyper",
      "3 pad-down Z",
      "3 pad-axis LeftX 2",
      "3 size 0 10",
      "3 teleport",
      "-1 back-down",
      "3x back-down",
      "seed abc",
      "host",
      "3000000000 back-down",
  };
  for (const char* line : bad) {
    std::string error;
    auto script = ReplayScript::parse(std::string("# ok\n") + line + "\n", "s.txt", error);
    EXPECT_FALSE(script) << line;
    EXPECT_NE(error.find("s.txt:2"), std::string::npos) << line << " -> " << error;
  }
}

// What a file from outside can hold: any line ending, a byte-order mark, waits up to the last
// frame and not past it, bytes that a message must not echo raw.
TEST(ReplayScript, ReadsFilesFromAnySystemAndRefusesWhatWouldBreakTheRun) {
  struct Case {
    std::string text;
    size_t steps;       // when it loads
    std::string error;  // when it does not: part of the message
  };
  const std::string longLine = "press " + std::string(300, 'x');
  const Case cases[] = {
      {"\xEF\xBB\xBFwait 1\npress A\n", 2, ""},
      {"wait 1\rpress A\rback\r", 3, ""},
      {"wait 1\r\npress A\r\n", 2, ""},
      {"wait 1999999999\n", 1, ""},
      {"wait 1999999999\nwait 2\n", 0, "s.txt:2: 'wait 2': the wait would pass the largest frame"},
      {"wait 2147483647\n", 0, "the wait would pass the largest frame number, 2000000000"},
      {"wait 1000000000\nwait 1000000000\npress A\n", 0, "s.txt:3"},
      {std::string("jump\x01\x7f\0x\n", 9), 0, "'jump\\x01\\x7f\\x00x'"},
      {"3 key-down " + std::string(250, 'K') + "\n", 0,
       "'3 key-down " + std::string(189, 'K') + "…'"},
      {"host AdSuccessCallBack\nhost AdSuccessCallBack 7\nhost SetVersion 华为 beta\n", 3, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto script = ReplayScript::parse(c.text, "s.txt", error);
    SCOPED_TRACE(ReplayScript::shown(c.text));
    if (c.error.empty()) {
      ASSERT_TRUE(script) << error;
      EXPECT_EQ(script->steps.size(), c.steps);
    } else {
      EXPECT_FALSE(script);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
  std::string error;
  auto host = ReplayScript::parse("host SetVersion  华为 beta \n", "s.txt", error);
  ASSERT_TRUE(host) << error;
  EXPECT_EQ(host->steps[0].name, "SetVersion");
  EXPECT_EQ(host->steps[0].message, "华为 beta");
}

// Files that are not replay files are refused with the reason, without reading them whole.
TEST(ReplayScript, RefusesFoldersUnreadableAndOversizedFiles) {
  TempDir dir;
  writeFile(dir / "plain", "wait 1\n");
  { std::ofstream(dir / "huge.replay"); }  // made sparse: nothing is written
  std::filesystem::resize_file(dir / "huge.replay", ReplayScript::kLargestFile + 1);
  const std::pair<std::string, std::string> cases[] = {
      {dir.path().string(), "is a folder"},
      {dir / "plain/inside", "Not a directory"},
      {dir / "absent.replay", "No such file or directory"},
      {"/dev/zero", "larger than 64 MB"},
      {dir / "huge.replay", "larger than 64 MB"},
  };
  for (const auto& [path, reason] : cases) {
    std::string error;
    EXPECT_FALSE(ReplayScript::load(path, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// A host line makes the desktop host send its message to the game's bridge, as a phone's host
// does: a bad reward type is the game's to report, a version is saved, and the host log shows
// both in order.
TEST(Replay, HostLinesSendTheHostsMessagesToTheGame) {
  TempDir dir;
  writeFile(dir / "host.txt",
            "wait 2\nhost AdSuccessCallBack x\nhost SetVersion 华为 beta\nwait 2\n");
  RunResult r = runWithoutDrawing({"--headless", "--replay", dir / "host.txt", "--data-dir",
                                   dir.path().string(), "--host-log", dir / "host.log"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string host = readFile(dir / "host.log");
  EXPECT_NE(host.find("2 message AndroidObj AdSuccessCallBack \"x\"\n"
                      "3 message AndroidObj SetVersion \"华为 beta\"\n"),
            std::string::npos)
      << host;
  EXPECT_NE(readFile(dir / "ironform.log").find("not an advert type: \"x\""), std::string::npos);
  EXPECT_EQ(runProgram({"prefs", "get", "VersionNum", "--data-dir", dir.path().string()}).out,
            "华为 beta\n");
}

TEST(ReplayScript, EveryEventReadsBackAsWritten) {
  const char* lines[] = {
      "pointer-down 10.5 20",
      "pointer-move 0 719",
      "pointer-up 1279 0",
      "touch-down 3 100 200",
      "touch-move 3 101 201",
      "touch-up 3 101 201",
      "key-down Num7",
      "key-up F12",
      "back-down",
      "back-up",
      "pad-down LeftShoulder",
      "pad-up DpadLeft",
      "pad-axis TriggerLeft 0.25",
      "pad-axis LeftY -1",
      "pad-connected 1",
      "size 1920 1080",
      "focus-lost",
      "focus-gained",
  };
  for (const char* line : lines) {
    std::string error;
    auto e = parseEvent(line, error);
    ASSERT_TRUE(e) << line << ": " << error;
    EXPECT_EQ(formatEvent(*e), line);
  }
}

// Plays a script frame by frame against buttons at fixed places; each event fed reads
// "<frame> <event>". Returns the frame the script finished before (or 20), failing on an error.
int playScript(const char* text, const std::map<std::string, platform::Vector2>& buttons,
               std::vector<std::string>& seen) {
  std::string error;
  auto script = ReplayScript::parse(text, "s", error);
  EXPECT_TRUE(script) << error;
  if (!script) return -1;
  ReplayPlayer player(std::move(*script));
  auto find = [&](const std::string& name) -> std::optional<platform::Vector2> {
    auto it = buttons.find(name);
    if (it == buttons.end()) return std::nullopt;
    return it->second;
  };
  int frame = 0;
  for (; frame < 20; ++frame) {
    auto result = player.feed(
        frame,
        [&](const InputEvent& e) { seen.push_back(std::to_string(frame) + " " + formatEvent(e)); },
        find, error);
    if (result == ReplayPlayer::Result::Finished) break;
    EXPECT_NE(result, ReplayPlayer::Result::Failed) << error;
    if (result == ReplayPlayer::Result::Failed) break;
  }
  return frame;
}

// When each kind of line happens: presses and the back key take two frames, waits count from
// the frame they are reached, stamped lines wait for their frame and the line after one runs a
// frame later.
TEST(ReplayPlayer, StepsLandOnTheirFrames) {
  std::vector<std::string> seen;
  const int frame = playScript("wait 2\npress A\n4 key-down Space\nback\n9 key-up Space\nwait 1\n",
                               {{"A", {50, 60}}}, seen);
  const std::vector<std::string> expected = {
      "2 pointer-down 50 60", "3 pointer-up 50 60", "4 key-down Space",
      "5 back-down",          "6 back-up",          "9 key-up Space",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(frame, 11);  // the last wait starts the frame after the stamped line: 10 plus one
}

// A held button: its own finger goes down at once and lifts N frames later, while the lines
// after it go on (here a press of another button during the hold).
TEST(ReplayPlayer, AHoldKeepsItsFingerDownWhileTheNextLinesRun) {
  std::vector<std::string> seen;
  const int frame = playScript("hold Fire Button 3\npress B\nwait 1\n",
                               {{"Fire Button", {50, 60}}, {"B", {70, 80}}}, seen);
  const std::vector<std::string> expected = {"0 touch-down 1001 50 60", "1 pointer-down 70 80",
                                             "2 pointer-up 70 80", "3 touch-up 1001 50 60"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(frame, 4);
}

}  // namespace
}  // namespace app::test
