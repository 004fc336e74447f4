// The ironform program from outside: exit codes, messages, headless runs, the prefs tool.
#include <gtest/gtest.h>

#include "tests/app/Program.h"

namespace app::test {
namespace {

// Removes the display variables from the child's environment, so the result is the same on a
// desktop and on a build machine.
TEST(Program, HeadlessRunNeedsNoDisplay) {
  TempDir dir;
  RunResult r = runProgram({"--headless", "--frames", "10", "--data-dir", dir.path().string(),
                            "--dump", dir / "dump.json"},
                           kNoDisplay);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string dump = readFile(dir / "dump.json");
  EXPECT_NE(dump.find("\"frame\": 10"), std::string::npos) << dump;
  // The game starts on its main menu.
  EXPECT_NE(dump.find("\"scene\": {\"name\": \"MainMenu3\""), std::string::npos) << dump;
  // The run's log lands in the data folder.
  EXPECT_NE(readFile(dir / "ironform.log").find("exit 0 after 10 frames"), std::string::npos);
}

TEST(Program, WithoutDisplayAWindowedRunFailsAndSaysHowToRunHeadless) {
  TempDir dir;
  RunResult r = runProgram({"--frames", "1", "--data-dir", dir.path().string()}, kNoDisplay);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  // One newline means the whole message fits on one line.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Wrong usage exits with 2, apart from the 1 of a run that fails, and the message is one line that
// names the argument at fault.
TEST(Program, BadArgumentsExitTwoNamingTheArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // The range cases sit just past the limit: 2000000001 is one above the largest frame count, and
  // 18446744073709551616 is 2^64, one more than 64 bits can hold. With "--dump --headless" the
  // second option must not be taken as the file name. Options that exclude each other are refused
  // without running anything, and --monkey with --replay is tried in both orders.
  const Case cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames"}, "--frames"},
      {{"--width", "0"}, "--width"},
      {{"--height", "99999"}, "--height"},
      {{"--seed", "x1"}, "--seed"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--dump", "--headless"}, "--dump"},
      {{"--level", "-1"}, "--level"},
      // A number out of range names the range.
      {{"--level", "1000001"}, "--level needs a level index from 0 to 1000000, not '1000001'"},
      {{"--frames", "2000000001"},
       "--frames needs a number of frames from 0 to 2000000000, not '2000000001'"},
      {{"--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {{"--fixed-dt", "1.5"}, "--fixed-dt needs a frame time in seconds, above 0 and at most 1"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"prefs", "list", "--data-dir"}, "--data-dir needs a folder"},
      {{"--headless", "extra"}, "extra"},
      {{"prefs"}, "prefs"},
      {{"prefs", "frob"}, "frob"},
      {{"prefs", "set", "OnlyKey"}, "set"},
      {{"--monkey"}, "--monkey needs a seed"},
      {{"--monkey", "-1"},
       "--monkey needs a seed, a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--monkey", "three"}, "--monkey"},
      {{"--monkey", "3", "--replay", "run.replay"},
       "--monkey and --replay cannot be used together"},
      {{"--replay", "run.replay", "--monkey", "3"},
       "--monkey and --replay cannot be used together"},
      {{"--crash-test", "sneeze"}, "--crash-test needs one of segv, abort"},
      {{"--autopilot", "--replay", "run.replay"},
       "--autopilot and --replay cannot be used together"},
      {{"--autopilot", "--monkey", "2"}, "--autopilot and --monkey cannot be used together"},
      {{"--no-draw"}, "--no-draw needs --headless"},
      {{"--headless", "--no-draw", "--screenshot", "a.png"},
       "--no-draw and --screenshot cannot be used together"},
  };
  for (const Case& c : cases) {
    RunResult r = runProgram(c.args, kNoDisplay);
    // The arguments joined into one string, so a failure shows which case it was.
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.exitCode, 2) << shown << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
  }
}

// A scene name can be refused only by comparing it with the registered scenes, yet it exits with 2
// like any bad argument. Finding "Dev", which was not typed, shows that the message lists the real
// names.
TEST(Program, UnknownSceneExitsTwoListingTheScenes) {
  TempDir dir;
  RunResult r = runProgram({"--headless", "--data-dir", dir.path().string(), "--scene", "Nowhere"},
                           kNoDisplay);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Nowhere"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Dev"), std::string::npos) << r.err;
}

TEST(Program, HelpAndVersion) {
  RunResult help = runProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--screenshot", "--record", "--replay",
                             "--dump", "--host-log", "--data-dir", "prefs"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  RunResult version = runProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // output begins with the name.
  EXPECT_EQ(version.out.rfind("ironform ", 0), 0u) << version.out;
}

// Reads the size from the file's own header, so it checks that --width and --height reach the
// image and not just that a file appears.
TEST(Program, HeadlessScreenshotIsAPng) {
  TempDir dir;
  RunResult r = runProgram({"--headless", "--frames", "2", "--width", "320", "--height", "200",
                            "--data-dir", dir.path().string(), "--screenshot", dir / "shot.png"},
                           kNoDisplay);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string png = readFile(dir / "shot.png");
  // The checks below read up to byte 23, so a shorter file has to stop the test here.
  ASSERT_GT(png.size(), 24u);
  // The signature's first byte is not a letter; the name follows in bytes 1 to 3.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // PNG stores numbers with the high byte first: 320 is 00 00 01 40. Each char goes through
  // uint8_t because char may be signed, and then the C8 of 200 would widen to FFFFFFC8.
  auto be32 = [&png](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3]));
  };
  // The signature takes 8 bytes, and the length and type of the IHDR chunk 8 more, so the width
  // starts at 16 and the height at 20.
  EXPECT_EQ(be32(16), 320u);
  EXPECT_EQ(be32(20), 200u);
}

// The game's host calls and the host's answers, one line each; the host answers the channel
// request with --channel.
TEST(Program, HostLogHasTheGamesCallsAndTheHostsMessages) {
  TempDir dir;
  RunResult r = runProgram(
      {"--headless", "--frames", "4", "--scene", "Dev", "--data-dir", dir.path().string(),
       "--channel", "华为 \"beta\"", "--host-log", dir / "host.log", "--dump", dir / "d.json"},
      kNoDisplay);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Compares the whole log, so any further call in the four frames would fail it. The quotes
  // inside the channel name come out escaped, which keeps each message on one line and readable
  // back.
  EXPECT_EQ(readFile(dir / "host.log"),
            "0 call Version []\n"
            "0 message AndroidObj SetVersion \"华为 \\\"beta\\\"\"\n");
  // The answer also reached the game: the channel stands in a text of the dump, escaped in the
  // same way.
  EXPECT_NE(readFile(dir / "d.json").find("\"Channel: 华为 \\\"beta\\\"\""), std::string::npos)
      << readFile(dir / "d.json");
}

// prefs set then get, on the same data folder, as the store keeps the values.
TEST(PrefsTool, SetThenGetRoundTripsIntegersAndTexts) {
  TempDir dir;
  struct Case {
    std::vector<std::string> set;  // after "set KEY"
    std::string shown;             // what get prints
    std::string kind;              // what list says
  };
  // A value becomes an int only if it fits 32 bits and would print back exactly as typed.
  // 2147483647 fits and 2147483648 does not; 007 and +5 would come back as 7 and 5, so they stay
  // text. --text and --int override the choice and may stand on either side of the value, while
  // -2147483648 is taken as a value despite its dash.
  const Case cases[] = {
      {{"42"}, "42", "int"},
      {{"-2147483648"}, "-2147483648", "int"},
      {{"2147483647"}, "2147483647", "int"},
      {{"2147483648"}, "2147483648", "text"},  // past 32 bits: kept as typed
      {{"007"}, "007", "text"},
      {{"+5"}, "+5", "text"},
      {{"5", "--text"}, "5", "text"},
      {{"--int", "17"}, "17", "int"},
      {{"第二关 完成"}, "第二关 完成", "text"},
      {{"Level 3 – ≥ 90%"}, "Level 3 – ≥ 90%", "text"},
      {{""}, "", "text"},
  };
  // Numbers the keys so that each case has its own in the shared store; the last character also
  // tests keys outside ASCII.
  int n = 0;
  for (const Case& c : cases) {
    std::string key = "Key" + std::to_string(n++) + "_键";
    // Here --data-dir stands before the command, and in the get below after it; both places must
    // work.
    std::vector<std::string> args = {"prefs", "--data-dir", dir.path().string(), "set", key};
    args.insert(args.end(), c.set.begin(), c.set.end());
    RunResult set = runProgram(args);
    ASSERT_EQ(set.exitCode, 0) << key << set.err;
    RunResult get = runProgram({"prefs", "get", key, "--data-dir", dir.path().string()});
    EXPECT_EQ(get.exitCode, 0) << key << get.err;
    // get adds one newline, so even the empty text prints a line and differs from no output.
    EXPECT_EQ(get.out, c.shown + "\n") << key;
    RunResult list = runProgram({"prefs", "list", "--data-dir", dir.path().string()});
    // A list line is key, tab, kind, tab, value. It is searched for, not compared whole, because
    // the keys of earlier cases are listed too.
    EXPECT_NE(list.out.find(key + "\t" + c.kind + "\t" + c.shown + "\n"), std::string::npos)
        << key << "\n"
        << list.out;
  }
}

TEST(PrefsTool, DeleteResetAndMissingKeys) {
  TempDir dir;
  std::string d = dir.path().string();
  ASSERT_EQ(runProgram({"prefs", "set", "A", "1", "--data-dir", d}).exitCode, 0);
  ASSERT_EQ(runProgram({"prefs", "set", "B", "two", "--data-dir", d}).exitCode, 0);

  // Asking for a key that is not stored exits with 1, unlike the 2 of the unusable value below, so
  // a script can tell the two apart.
  RunResult missing = runProgram({"prefs", "get", "C", "--data-dir", d});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("'C'"), std::string::npos) << missing.err;
  // "x" is no integer, so --int refuses it; the next line checks that the refused set left the old
  // 1 in place.
  EXPECT_EQ(runProgram({"prefs", "set", "A", "x", "--int", "--data-dir", d}).exitCode, 2);
  EXPECT_EQ(runProgram({"prefs", "get", "A", "--data-dir", d}).out, "1\n");  // unchanged

  EXPECT_EQ(runProgram({"prefs", "delete", "A", "--data-dir", d}).exitCode, 0);
  // The same command again now finds nothing to delete, which counts as a missing key.
  EXPECT_EQ(runProgram({"prefs", "delete", "A", "--data-dir", d}).exitCode, 1);
  // Comparing the whole output shows that A is gone and that deleting it left B alone.
  EXPECT_EQ(runProgram({"prefs", "list", "--data-dir", d}).out, "B\ttext\ttwo\n");
  EXPECT_EQ(runProgram({"prefs", "reset", "--data-dir", d}).exitCode, 0);
  // After a reset, list still succeeds in printing nothing, not even a heading.
  EXPECT_EQ(runProgram({"prefs", "list", "--data-dir", d}).out, "");
}

// What the game saves, the tool reads, and what the tool sets, the game reads.
TEST(PrefsTool, SharesTheGamesStore) {
  TempDir dir;
  std::string d = dir.path().string();
  // Stored by one process and read by another, so the value has to travel through the data folder
  // they share. No input is given to the run, so the count it shows is still 41.
  ASSERT_EQ(runProgram({"prefs", "set", "DevMenuPresses", "41", "--data-dir", d}).exitCode, 0);
  RunResult run = runProgram(
      {"--headless", "--frames", "3", "--scene", "Dev", "--data-dir", d, "--dump", dir / "d.json"},
      kNoDisplay);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(readFile(dir / "d.json").find("Menu presses: 41"), std::string::npos);
}

}  // namespace
}  // namespace app::test
