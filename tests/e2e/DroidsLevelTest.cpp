// The first droid level played by the real program from a hand-written replay, headless at a
// fixed step: copies of one run stop at set frames, and their dumps and logs show the droids
// asleep down the street, awake and firing as the leopard comes near, the health bar falling,
// and a rocket kill that raises the counter.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/app/Program.h"

namespace {

using app::test::readFile;
using app::test::runProgram;
using app::test::TempDir;

struct Stop {
  std::string dump, log;
};

Stop stopAt(const TempDir& dir, int frame) {
  const std::string name = "f" + std::to_string(frame);
  const std::string data = dir / ("data-" + name);
  const app::test::RunResult run = app::test::runWithoutDrawing(
      {"--headless", "--fixed-dt", "0.02", "--seed", "1", "--scene", "The City 1", "--level", "1",
       "--replay", std::string(IRONFORM_E2E_DIR) + "/droids_level1.replay", "--frames",
       std::to_string(frame), "--data-dir", data, "--dump",
       dir / (name + ".json")});  // the dump and the log need no drawing
  if (run.exitCode != 0) return {"exit " + std::to_string(run.exitCode) + ": " + run.err, ""};
  return {readFile(dir / (name + ".json")), readFile(data + "/ironform.log")};
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The health bar's reading, from the dump's "player" entry.
float health(const std::string& dump) {
  const std::size_t at = dump.find("\"health\": ", dump.find("\"player\": "));
  return at == std::string::npos ? -1.0f : std::stof(dump.substr(at + 10));
}

// Droids asleep hang under their activators, straight under the level's targets.
constexpr const char* kAsleep = "\"Levels/Targets 1/Activator\"";

TEST(DroidsLevel, DroidsSleepWakeFireAndFallToRockets) {
  TempDir dir;
  const int frames[] = {250, 510, 850};
  std::vector<std::future<Stop>> runs;
  for (int f : frames) runs.push_back(std::async(std::launch::async, stopAt, std::cref(dir), f));
  const Stop start = runs[0].get(), fight = runs[1].get(), end = runs[2].get();

  // At the start the five droids down the street sleep, and nobody is hurt.
  EXPECT_EQ(count(start.dump, kAsleep), 5) << start.dump.substr(0, 400);
  EXPECT_FLOAT_EQ(health(start.dump), 100);
  EXPECT_EQ(count(start.log, "dets"), 0);

  // The leopard has driven up: the nearest droids are awake, the wheeled one has powered up
  // and fired its gatling (the barrels' flashes are on), and the health bar has fallen.
  EXPECT_LT(count(fight.dump, kAsleep), 5);
  EXPECT_NE(fight.dump.find("\"Levels/Targets 1/Wheeled Droid\""), std::string::npos);
  EXPECT_NE(fight.dump.find("/Muzzle\""), std::string::npos) << "the gatling fired";
  EXPECT_LT(health(fight.dump), 100);

  // Rockets brought the wheeled droid down; the hovering one fires missiles on, the bar keeps
  // falling, and the counter has risen.
  EXPECT_EQ(count(end.log, "dets"), 1);
  EXPECT_NE(end.dump.find("Droid Missile"), std::string::npos);
  EXPECT_LT(health(end.dump), health(fight.dump));
  EXPECT_GT(health(end.dump), 0);
  EXPECT_NE(end.dump.find(R"("text": "1/3")"), std::string::npos) << end.dump.substr(0, 800);
}

}  // namespace
