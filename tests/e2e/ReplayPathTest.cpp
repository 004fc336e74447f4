// The path from the menu into the first level, played by the real program from a hand-written
// replay file, headless, and checked from outside: its dump, its saved keys and its host log.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/Program.h"

namespace {

using app::test::readFile;
using app::test::runProgram;
using app::test::TempDir;

TEST(ReplayPath, TheProgramPlaysFromTheMenuIntoTheFirstLevel) {
  TempDir dir;

  const app::test::RunResult run = app::test::runWithoutDrawing(
      {"--headless", "--replay", std::string(IRONFORM_E2E_DIR) + "/menu_to_level.replay",
       "--data-dir", dir / "data", "--dump", dir / "dump.json", "--host-log", dir / "host.log"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string dump = readFile(dir / "dump.json");
  EXPECT_NE(dump.find(R"("scene": {"name": "The City 1", "position": 4})"), std::string::npos)
      << dump;

  const app::test::RunResult prefs = runProgram({"prefs", "list", "--data-dir", dir / "data"});
  ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
  for (const char* line :
       {"0\tint\t1\n", "LevelOpen\tint\t1\n", "Robot\tint\t0\n", "Tank1\tint\t1\n"})
    EXPECT_NE(prefs.out.find(line), std::string::npos) << line << " in\n" << prefs.out;

  // The channel request, then one interstitial from each of the three screens.
  const std::string host = readFile(dir / "host.log");
  std::string calls;
  for (std::size_t at = host.find(" call "); at != std::string::npos;
       at = host.find(" call ", at + 1))
    calls += host.substr(at + 6, host.find(' ', at + 6) - at - 6) + " ";
  EXPECT_EQ(calls, "Version ChaPing ChaPing ChaPing ") << host;
}

// The README's play command runs this demo where there is no display: into a level, a pause, and
// back to the mission grid through the pause menu.
TEST(ReplayPath, TheHeadlessDemoPlaysIntoALevelAndBack) {
  TempDir dir;
  const app::test::RunResult run =
      runProgram({"--headless", "--fixed-dt", "0.0166667", "--replay",
                  std::string(IRONFORM_SCRIPTS_DIR) + "/demo.replay", "--data-dir", dir / "data",
                  "--dump", dir / "dump.json"},
                 app::test::kNoDrawing);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string dump = readFile(dir / "dump.json");
  EXPECT_NE(dump.find(R"("scene": {"name": "MissionSelection", "position": 2})"), std::string::npos)
      << dump;
  // The level was started: its statement and hand-over ran and wrote their lines.
  EXPECT_NE(readFile(dir / "data/ironform.log").find("Currlevelindex0"), std::string::npos);
}

// The city's background load finishes on frames, not on the machine's speed: the demo plays the
// same with drawing and without it (no OpenGL ES context, so frames run many times faster).
TEST(ReplayPath, TheDemoGivesTheSameDumpWithAndWithoutDrawing) {
  TempDir dir;
  std::string dumps[2];
  for (int withoutDrawing = 0; withoutDrawing < 2; ++withoutDrawing) {
    std::map<std::string, std::optional<std::string>> env;
    // No EGL vendor: the program finds no off-screen context and skips drawing.
    if (withoutDrawing) env["__EGL_VENDOR_LIBRARY_FILENAMES"] = dir / "no-vendor.json";
    const std::string name = withoutDrawing ? "without" : "with";
    const app::test::RunResult run =
        runProgram({"--headless", "--fixed-dt", "0.0166667", "--replay",
                    std::string(IRONFORM_SCRIPTS_DIR) + "/demo.replay", "--data-dir", dir / name,
                    "--dump", dir / (name + ".json")},
                   env);
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(run.err.find("drawing skipped") != std::string::npos, withoutDrawing == 1) << run.err;
    dumps[withoutDrawing] = readFile(dir / (name + ".json"));
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
