// The player's forms played by the real program through "The City 1" from a hand-written
// replay, headless at a fixed step: copies of one run stop at set frames and their dumps show
// the form, its height, the camera's target, the panels and the joystick a player would see,
// with the way and the speed its vertical axis moves the form.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/app/Program.h"

namespace {

using app::test::readFile;
using app::test::runProgram;
using app::test::TempDir;

// The dump of the city run at `level` stopped before `frame`.
std::string dumpAt(const TempDir& dir, int level, int frame) {
  const std::string name = "l" + std::to_string(level) + "f" + std::to_string(frame);
  const app::test::RunResult run = app::test::runWithoutDrawing(
      {"--headless", "--fixed-dt", "0.02", "--seed", "1", "--scene", "The City 1", "--level",
       std::to_string(level), "--replay", std::string(IRONFORM_E2E_DIR) + "/city_forms.replay",
       "--frames", std::to_string(frame), "--data-dir", dir / ("data-" + name), "--dump",
       dir / (name + ".json")});  // the dump needs no drawing
  if (run.exitCode != 0) return "exit " + std::to_string(run.exitCode) + ": " + run.err;
  return readFile(dir / (name + ".json"));
}

bool has(const std::string& dump, const std::string& part) {
  return dump.find(part) != std::string::npos;
}

// The current form's height, from the dump's "player" entry.
float height(const std::string& dump) {
  const std::size_t at = dump.find("\"height\": ", dump.find("\"player\": "));
  return at == std::string::npos ? -1000.0f : std::stof(dump.substr(at + 10));
}

struct Step {
  int frame;
  const char* form;
  bool flying;
  float minHeight, maxHeight;
  const char* cameraTarget;
  const char* joystick;  // the one shown
  const char* vertical;  // how its vertical axis moves the form ("" for none): effect, axis
  int speed;
  bool drivePanel;
};

// The dump's entry of the joystick shown.
std::string joystickJson(const Step& s) {
  std::string out = std::string(R"({"name": ")") + s.joystick + "\"";
  const std::string vertical = s.vertical;
  if (!vertical.empty())
    out += R"(, "verticalEffect": ")" + vertical.substr(0, vertical.find(' ')) +
           R"(", "verticalAxis": ")" + vertical.substr(vertical.find(' ') + 1) +
           R"(", "verticalSpeed": )" + std::to_string(s.speed);
  return out + "}";
}

// Runs copies of the level-5 replay side by side, each stopped at its step's frame.
void checkSteps(const std::vector<Step>& steps) {
  TempDir dir;
  std::vector<std::future<std::string>> dumps;
  for (const Step& s : steps)
    dumps.push_back(std::async(std::launch::async, dumpAt, std::cref(dir), 5, s.frame));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const std::string dump = dumps[i].get();
    SCOPED_TRACE(testing::Message() << "frame " << s.frame << "\n" << dump.substr(0, 600));
    EXPECT_TRUE(has(dump, std::string(R"("player": {"form": ")") + s.form + "\""));
    EXPECT_TRUE(has(dump, std::string(R"("flying": )") + (s.flying ? "true" : "false")));
    const float h = height(dump);
    EXPECT_GE(h, s.minHeight);
    EXPECT_LE(h, s.maxHeight);
    EXPECT_TRUE(has(dump, std::string(R"("cameraTarget": ")") + s.cameraTarget + "\""));
    EXPECT_TRUE(has(dump, joystickJson(s))) << joystickJson(s);
    EXPECT_EQ(has(dump, "\"HUD/Drive Panel\""), s.drivePanel);
    EXPECT_TRUE(has(dump, s.flying ? R"("name": "Land Button")" : R"("name": "Fly Button")"));
  }
}

TEST(CityForms, TheAutomaticLeopardThenThePlaneTakesOffAndLands) {
  checkSteps({
      {330, "leopard", false, -0.5f, 0.5f, "leopard", "player2joystick", "", 0, true},
      // Left hovering, 34 up.
      {530, "plane", false, 33, 35, "plane", "playerjoystick", "OwnFrame Z", 50, false},
      {700, "plane", true, 40, 200, "plane", "playerjoystick", "World Y", 50, false},
      {900, "plane", false, -1, 3, "plane", "playerjoystick", "OwnFrame Z", 50, false},
  });
}

TEST(CityForms, TheHelicopterThenTheRobotFliesAndEndsOnTheGround) {
  checkSteps({
      {1130, "helicopter", false, 15, 40, "helicopter", "playerjoystick", "OwnFrame Z", 30, false},
      {1330, "robot", false, -1, 40, "RobotCam", "playerjoystick", "OwnFrame Z", 10, false},
      {1500, "robot", true, 30, 200, "RobotCam", "playerjoystick", "World Y", 10, false},
      {1840, "robot", false, -0.5f, 0.5f, "RobotCam", "playerjoystick", "OwnFrame Z", 10, false},
  });
}

TEST(CityForms, OnTheFirstMissionThePlaneShowsTheNoticeAndNothingChanges) {
  TempDir dir;
  const std::string dump = dumpAt(dir, 4, 350);
  EXPECT_TRUE(has(dump, "Helicopter and plane unlock in Mission 2")) << dump;
  EXPECT_TRUE(has(dump, R"("player": {"form": "leopard")")) << dump;
}

}  // namespace
