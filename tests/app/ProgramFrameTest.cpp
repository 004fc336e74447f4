// The program's frames from outside, through --dump: the world has physics from the first frame,
// and --fixed-dt steps every frame by exactly the time asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/app/Program.h"

namespace app::test {
namespace {

// The number after `"key": ` in a dump, or NaN when the key is missing.
double dumpNumber(const std::string& dump, const std::string& key) {
  const std::string marker = "\"" + key + "\": ";
  const size_t at = dump.find(marker);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(dump.c_str() + at + marker.size(), nullptr);
}

TEST(ProgramFrames, TheFirstFrameOfTheCityHasAPhysicsWorld) {
  TempDir dir;
  RunResult r = runWithoutDrawing({"--headless", "--frames", "1", "--scene", "The City 1",
                                   "--data-dir", dir.path().string(), "--dump", dir / "d.json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string dump = readFile(dir / "d.json");
  EXPECT_NE(dump.find("\"physics\": {\"bodies\": "), std::string::npos) << dump;
  // The forms' bodies, and the city's static colliders (ground, roads, buildings, trees).
  EXPECT_GT(dumpNumber(dump, "bodies"), 0) << dump;
  EXPECT_GT(dumpNumber(dump, "colliders"), 100) << dump;
}

struct FixedDtCase {
  const char* dt;
  int frames;
  double gameSeconds;
};

// Above a third of a second a frame used to be cut down to the engine's cap on one frame's
// delta: 420 frames of 1 s advanced play by about 141 s.
TEST(ProgramFrames, EveryFrameStepsByTheFixedDeltaTime) {
  const FixedDtCase cases[] = {{"0.02", 50, 1}, {"0.25", 8, 2}, {"0.5", 6, 3}, {"1", 420, 420}};
  for (const FixedDtCase& c : cases) {
    SCOPED_TRACE(std::string("--fixed-dt ") + c.dt);
    TempDir dir;
    RunResult r = runWithoutDrawing({"--headless", "--scene", "Dev", "--fixed-dt", c.dt, "--frames",
                                     std::to_string(c.frames), "--data-dir", dir.path().string(),
                                     "--dump", dir / "d.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(dir / "d.json");
    EXPECT_NEAR(dumpNumber(dump, "time"), c.gameSeconds, 1e-3 * c.gameSeconds) << dump;
  }
}

}  // namespace
}  // namespace app::test
