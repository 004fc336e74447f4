// The first level of "The City 1" won and lost by the real program from hand-written replays,
// headless at a fixed step without drawing: copies of one run stop at set frames, and their
// dumps, saved keys and log show the kill counter, the traffic car's wreck and the dialogs.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/app/Program.h"

namespace {

using app::test::readFile;
using app::test::runProgram;
using app::test::TempDir;

struct Played {
  std::string dump;   // or what went wrong
  std::string log;    // the run's log lines
  std::string tank1;  // the saved "Tank1" afterwards
};

// The city's first level played from `replay`, with "Tank1" stored as 1 beforehand, stopped
// before `frame` (0: when the replay is done).
Played play(const TempDir& dir, const std::string& replay, int frame) {
  const std::string name = replay + "-" + std::to_string(frame);
  const std::string data = dir / ("data-" + name);
  Played out;
  const app::test::RunResult set = runProgram(
      {"prefs", "set", "Tank1", "1", "--int", "--data-dir", data}, app::test::kNoDisplay);
  if (set.exitCode != 0) {
    out.dump = "prefs set: " + set.err;
    return out;
  }
  std::vector<std::string> args = {"--headless",
                                   "--fixed-dt",
                                   "0.02",
                                   "--seed",
                                   "1",
                                   "--scene",
                                   "The City 1",
                                   "--level",
                                   "0",
                                   "--replay",
                                   std::string(IRONFORM_E2E_DIR) + "/" + replay,
                                   "--data-dir",
                                   data,
                                   "--dump",
                                   dir / (name + ".json")};
  if (frame > 0) args.insert(args.end(), {"--frames", std::to_string(frame)});
  const app::test::RunResult run = app::test::runWithoutDrawing(args);  // dump and log only
  if (run.exitCode != 0) {
    out.dump = "exit " + std::to_string(run.exitCode) + ": " + run.err;
    return out;
  }
  out.dump = readFile(dir / (name + ".json"));
  out.log = readFile(data + "/ironform.log");
  out.tank1 = runProgram({"prefs", "get", "Tank1", "--data-dir", data}).out;
  return out;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string counter(const std::string& shown) {
  return R"("path": "HUD/Counter Panel/Kill Counter", "text": ")" + shown + "\"";
}

constexpr const char* kParkedCar = "\"Traffic/TrafficCar\"";
constexpr const char* kSuccess = "MISSION COMPLETE";
constexpr const char* kFailed = "MISSION FAILED";

TEST(CityCombat, TwoCarsWinTheFirstLevelAndAWreckedTrafficCarIsNotCounted) {
  TempDir dir;
  struct Stop {
    int frame;
    const char* shown;
    bool parkedCarGone;
    bool won;
  } stops[] = {
      {400, "1/2", false, false},  // the first kill, shown by the refresh after its rocket
      {925, "1/2", true, false},   // the rocket at the parked car wrecked it but counted nothing
      {0, "2/2", true, true},      // the second kill wins
  };
  std::vector<std::future<Played>> runs;
  for (const Stop& s : stops)
    runs.push_back(
        std::async(std::launch::async, play, std::cref(dir), "city_win.replay", s.frame));
  int parkedAtFirst = -1;
  for (std::size_t i = 0; i < std::size(stops); ++i) {
    const Stop& s = stops[i];
    const Played run = runs[i].get();
    SCOPED_TRACE(testing::Message() << "frame " << s.frame << "\n" << run.dump.substr(0, 1500));
    EXPECT_TRUE(has(run.dump, counter(s.shown)));
    EXPECT_EQ(has(run.dump, kSuccess), s.won);
    EXPECT_FALSE(has(run.dump, kFailed));
    const int parked = count(run.dump, kParkedCar);
    if (i == 0) {
      parkedAtFirst = parked;
      EXPECT_GT(parked, 1);
    } else {
      EXPECT_EQ(parked, parkedAtFirst - (s.parkedCarGone ? 1 : 0));
    }
    // "2" for each car killed, "1" for the parked car the rocket touched.
    EXPECT_EQ(has(run.log, "\n1\n"), s.parkedCarGone);
    if (s.won) {
      EXPECT_EQ(count(run.log, "\n2\n"), 2);
      EXPECT_TRUE(has(run.dump, "恭喜你解锁了一个装甲机器人，继续下一关吧。"));
      EXPECT_EQ(run.tank1, "2\n");
    } else {
      EXPECT_EQ(run.tank1, "1\n");
    }
  }
}

TEST(CityCombat, StandingByTheTurretEndsInTheFailureDialog) {
  TempDir dir;
  const Played run = play(dir, "city_turret.replay", 0);
  EXPECT_TRUE(has(run.dump, kFailed)) << run.dump.substr(0, 1500);
  EXPECT_TRUE(has(run.dump, "Your robot has been destroyed.")) << run.dump.substr(0, 1500);
  EXPECT_TRUE(has(run.dump, counter("0/2")));
  EXPECT_FALSE(has(run.dump, kSuccess));
  EXPECT_EQ(run.tank1, "1\n");
}

}  // namespace
