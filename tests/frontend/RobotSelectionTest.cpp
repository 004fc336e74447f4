// The robot selection: it opens on robot 0, cycles both ways, unlocks through a watched video
// for good, stores the confirmed robot, and its camera glides along the shorter arc.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/CameraController_KP.h"
#include "tests/frontend/ScreenFixture.h"

using namespace platform;
using fronttest::Calls;

namespace {

class RobotSelectionTest : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  RobotSelectionTest() : ScreenFixture([](SceneManager& s) { fronttest::registerFrontEnd(s); }) {}

  // Which robot's button is up: "play", "unlock", or "both"/"none" for a broken screen.
  std::string shownButton() {
    const bool play = active("Canvas/Play"), unlock = active("Canvas/Unlock");
    return play && unlock ? "both" : play ? "play" : unlock ? "unlock" : "none";
  }
};

TEST_F(RobotSelectionTest, OpensOnRobotZeroWhateverWasChosen) {
  for (int stored : {0, 2}) {
    prefs.setInt("Robot", stored);
    CameraController_KP::count = 2;  // left there by an earlier visit
    open("PlayerSelection");
    EXPECT_EQ(CameraController_KP::count, 0);
    EXPECT_EQ(prefs.getInt("0"), 1);
    EXPECT_EQ(shownButton(), "play");
    EXPECT_EQ(prefs.getInt("Robot"), stored);
  }
}

TEST_F(RobotSelectionTest, ArrowsCycleThroughTheThreeRobots) {
  open("PlayerSelection");
  struct Step {
    const char* arrow;
    int robot;
  };
  const Step steps[] = {{"Canvas/Previous", 2}, {"Canvas/Previous", 1}, {"Canvas/Previous", 0},
                        {"Canvas/Next", 1},     {"Canvas/Next", 2},     {"Canvas/Next", 0}};
  for (const Step& s : steps) {
    tap(s.arrow);
    EXPECT_EQ(CameraController_KP::count, s.robot) << s.arrow;
    // On a fresh store only robot 0 is playable.
    EXPECT_EQ(shownButton(), s.robot == 0 ? "play" : "unlock") << s.robot;
  }
  EXPECT_EQ(clicks(), 0) << "the robot selection plays no clicks";
}

TEST_F(RobotSelectionTest, AnUnlockKeyOtherThanZeroCountsAsUnlocked) {
  prefs.setInt("1", -1);
  prefs.setInt("2", 0);
  open("PlayerSelection");
  tap("Canvas/Next");
  EXPECT_EQ(shownButton(), "play");
  tap("Canvas/Next");
  EXPECT_EQ(shownButton(), "unlock");
}

TEST_F(RobotSelectionTest, AWatchedVideoUnlocksTheRobotOnShowForGood) {
  open("PlayerSelection");
  tap("Canvas/Next");
  host.clearCalls();

  tap("Canvas/Unlock");  // the player cancels: nothing comes back
  frames(3);
  EXPECT_EQ(host.calls(), (Calls{{"GameVideo1", {"1"}}}));
  EXPECT_EQ(shownButton(), "unlock");
  EXPECT_EQ(prefs.getInt("1"), 0);

  watchVideos();
  tap("Canvas/Unlock");
  frame();  // the host's answer arrives
  EXPECT_EQ(prefs.getInt("1"), 1);
  EXPECT_EQ(shownButton(), "play");
  EXPECT_EQ(prefs.getInt("2"), 0);

  open("MainMenu3");
  open("PlayerSelection");
  tap("Canvas/Next");
  EXPECT_EQ(shownButton(), "play");
  tap("Canvas/Next");
  EXPECT_EQ(shownButton(), "unlock");
}

TEST_F(RobotSelectionTest, ARewardAfterTheScreenWasLeftStillUnlocks) {
  open("PlayerSelection");
  tap("Canvas/Previous");  // robot 2
  tap("Canvas/Unlock");
  tap("Canvas/Back");
  frame();
  ASSERT_EQ(sceneName(), "MainMenu3");
  // The host reports the video only now; the robot selection's objects are gone.
  host.sendMessage("AndroidObj", "AdSuccessCallBack", "1");
  frame();
  EXPECT_EQ(prefs.getInt("2"), 1);
  EXPECT_EQ(sceneName(), "MainMenu3");
}

TEST_F(RobotSelectionTest, ConfirmingStoresTheRobotAndOpensTheMissionGrid) {
  prefs.setInt("1", 1);
  open("PlayerSelection");
  tap("Canvas/Next");
  host.clearCalls();
  tap("Canvas/Play");
  EXPECT_EQ(prefs.getInt("Robot"), 1);
  EXPECT_EQ(host.calls(), (Calls{{"ChaPing", {}}}));
  frame();
  EXPECT_EQ(sceneName(), "MissionSelection");
}

TEST_F(RobotSelectionTest, BackReturnsToTheMenuAndStoresNothing) {
  open("PlayerSelection");
  host.clearCalls();
  tap("Canvas/Back");
  frame();
  EXPECT_EQ(sceneName(), "MainMenu3");
  EXPECT_FALSE(prefs.hasKey("Robot"));
  // The menu's own request for the channel is the only call.
  EXPECT_EQ(host.calls(), (Calls{{"Version", {}}}));
}

TEST_F(RobotSelectionTest, TheCameraComesToRestAtEachRobotsViewpoint) {
  open("PlayerSelection");
  Transform& camera = object("Main Camera")->transform();
  for (int robot : {1, 2, 0}) {
    tap("Canvas/Next");
    seconds(4);
    const Transform& view = object("View" + std::to_string(robot))->transform();
    EXPECT_LT(math::distance(camera.position(), view.position()), 0.01f) << robot;
    EXPECT_LT(math::angle(camera.rotation(), view.rotation()), 0.5f) << robot;
  }
}

// The glide on its own: a camera and viewpoints placed by hand.
class CameraGlide : public ::testing::Test {
 protected:
  MemoryPreferenceStore prefs;
  Runtime runtime;
  Engine& engine = runtime.engine();
  CameraController_KP* selection = nullptr;
  Transform* camera = nullptr;

  void SetUp() override { Prefs::install(&prefs); }
  void TearDown() override { Prefs::install(nullptr); }

  void build(float speed, Vector3 cameraEuler, Vector3 viewEuler, Vector3 viewPosition) {
    engine.replaceActiveScene("PlayerSelection", 1, [&](Scene& s) {
      GameObject* c = s.createObject("Camera");
      c->transform().setEulerAngles(cameraEuler);
      camera = &c->transform();
      selection = c->addComponent<CameraController_KP>();
      selection->transitionSpeed = speed;
      for (int i = 0; i < 3; ++i) {
        GameObject* v = s.createObject("View" + std::to_string(i));
        v->transform().setPosition(viewPosition);
        v->transform().setEulerAngles(viewEuler);
        selection->views.push_back(v);
      }
    });
  }
};

TEST_F(CameraGlide, AFullStepJumpsStraightToTheViewpoint) {
  build(50, Vector3(0, 0, 0), Vector3(10, 200, 0), Vector3(4, 2, -6));
  engine.frame(0.02f);  // t = 1
  EXPECT_LT(math::distance(camera->position(), Vector3(4, 2, -6)), 1e-4f);
  EXPECT_NEAR(camera->eulerAngles().x, 10, 1e-3f);
  EXPECT_NEAR(camera->eulerAngles().y, 200, 1e-3f);
}

TEST_F(CameraGlide, ASmallStepTurnsAlongTheShorterArc) {
  build(5, Vector3(0, 350, 0), Vector3(0, 10, 0), Vector3(10, 0, 0));
  engine.frame(0.02f);  // t = 0.1: a tenth of the way, in position and in angle
  EXPECT_NEAR(camera->position().x, 1, 1e-4f);
  EXPECT_NEAR(camera->eulerAngles().y, 352, 1e-3f);
  // From 350° towards 10° it passes 0°, never the long way through 180°.
  bool crossedZero = false;
  for (int i = 0; i < 200; ++i) {
    engine.frame(0.02f);
    const float yaw = camera->eulerAngles().y;
    EXPECT_TRUE(yaw >= 350 - 1e-3f || yaw <= 10 + 1e-3f) << yaw;
    if (yaw < 180) crossedZero = true;
  }
  EXPECT_TRUE(crossedZero);
  EXPECT_NEAR(camera->eulerAngles().y, 10, 0.01f);
}

}  // namespace
