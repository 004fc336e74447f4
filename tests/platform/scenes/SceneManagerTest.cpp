// The scene list: loads at once (applied at the next frame), reloads, and background loads with
// a progress value and an activation gate.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

// Drives the scene list through a real Runtime whose engine frames are stepped by hand. The
// fixture registers a plain scene and one whose preparation blocks until a flag is set, so a test
// decides when background work ends. Requests go in through SceneManager, take effect inside a
// later engine.frame, and are judged by the active scene, objects found by name and counters kept
// by the callbacks. The shutdown test owns a separate Runtime because it destroys it in the middle
// of a load.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added first, so it sits at position 0; The City 1 follows at position 1.
    runtime.scenes().add("MainMenu3", [this](Scene& s) {
      ++menuBuilds;
      s.createObject("menu");
    });
    runtime.scenes().add(
        "The City 1",
        [this](Scene& s) {
          builtOnMain = std::this_thread::get_id() == mainThread;
          s.createObject("city");
        },
        [this](LoadProgress& progress) {
          ++preparations;
          preparedOnWorker = std::this_thread::get_id() != mainThread;
          // Preparation fills the first nine tenths of a load, so this 0.5 is read back as 0.5 *
          // 0.9 = 0.45, and the final 1.0 as 0.9.
          progress.report(0.5f);
          while (!releasePreparation) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          progress.report(1.0f);
        });
    engine.frame(0.02f);
  }

  Runtime runtime;

  Engine& engine = runtime.engine();
  std::thread::id mainThread = std::this_thread::get_id();
  // A test that starts the City load has to set this before it ends, because destroying the
  // Runtime waits for the running preparation.
  std::atomic<bool> releasePreparation{false};
  bool preparedOnWorker = false;
  bool builtOnMain = false;
  int menuBuilds = 0;
  // Atomic because a test polls it while the worker may still be running.
  std::atomic<int> preparations{0};

  // Frames are needed because a load is activated inside one; the sleep gives the worker time.
  // After 5000 rounds it gives up, so a stuck load fails the caller's isDone check instead of
  // hanging.
  void waitUntilDone(AsyncLoad& load) {
    for (int i = 0; i < 5000 && !load.isDone(); ++i) {
      engine.frame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(SceneManagerTest, LoadsByNameAndPositionAtTheStartOfTheNextFrameAndReloads) {
  SceneManager::LoadScene(0);
  EXPECT_EQ(GameObject::find("menu"), nullptr);
  engine.frame(0.02f);
  EXPECT_NE(GameObject::find("menu"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu3");

  SceneManager::ReloadScene();
  engine.frame(0.02f);
  // One build for the load and one for the reload: reloading runs the build callback again.
  EXPECT_EQ(menuBuilds, 2);

  LogCapture log;
  SceneManager::LoadScene("Nowhere");
  // Only positions 0 and 1 exist. A bad request is logged and leaves the active scene in place.
  SceneManager::LoadScene(7);
  engine.frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0);
  EXPECT_TRUE(log.contains("scene not in the scene list: Nowhere"));
  EXPECT_TRUE(log.contains("no scene at position 7"));
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilTheGateOpens) {
  auto load = SceneManager::LoadSceneAsync("The City 1");
  ASSERT_TRUE(load);
  load->allowSceneActivation = false;
  // No frame runs in this loop, so the progress seen here comes from the worker alone.
  for (int i = 0; i < 200 && load->progress() < 0.45f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);
  releasePreparation = true;
  for (int i = 0; i < 2000 && load->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The preparation is finished by now, so only the closed gate keeps these ten frames from
  // building the city.
  for (int i = 0; i < 10; ++i) engine.frame(0.02f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(GameObject::find("city"), nullptr);

  load->allowSceneActivation = true;
  engine.frame(0.02f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(GameObject::find("city"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "The City 1");
  EXPECT_TRUE(preparedOnWorker);
  EXPECT_TRUE(builtOnMain);
}

// Locked to frames, a background load reads the same frame by frame whether its preparation is
// done long before the next frame or still running then: a replay with drawing (slow frames)
// and one without (fast frames) reach the loaded scene at the same frame.
TEST_F(SceneManagerTest, LockedToFramesABackgroundLoadDoesNotDependOnThePreparationsSpeed) {
  runtime.scenes().lockLoadsToFrames(true);
  // With 0 the preparation is over before the next frame; with 40 it is normally still blocked
  // when that frame starts.
  for (int releaseAfterMs : {0, 40}) {
    SCOPED_TRACE(releaseAfterMs);
    // Back to the menu, so that the city of the previous round is gone before the check that it is
    // not built yet.
    SceneManager::LoadScene("MainMenu3");
    engine.frame(0.02f);
    releasePreparation = false;
    auto load = SceneManager::LoadSceneAsync("The City 1");
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    // Needs a thread of its own: in the slow round the main thread is waiting inside engine.frame
    // and could not set the flag.
    std::thread releaser([this, releaseAfterMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(releaseAfterMs));
      releasePreparation = true;
    });
    if (releaseAfterMs == 0) {
      releaser.join();
      while (preparations.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long done
    }
    // Reads 0 even in the fast round, where the worker has already reported 1.0: when locked,
    // progress moves only in a frame.
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    engine.frame(0.02f);  // waits for a preparation still running
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    engine.frame(0.02f);
    EXPECT_EQ(GameObject::find("city"), nullptr);
    load->allowSceneActivation = true;
    engine.frame(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(GameObject::find("city"), nullptr);
    // The fast round has joined already; a thread still joinable at its destruction would end the
    // program.
    if (releaser.joinable()) releaser.join();
  }
}

TEST_F(SceneManagerTest, TheLatestRequestWinsBetweenALoadAtOnceAndABackgroundLoad) {
  releasePreparation = true;
  SceneManager::LoadScene("MainMenu3");
  auto load = SceneManager::LoadSceneAsync("The City 1");
  ASSERT_TRUE(load);
  waitUntilDone(*load);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "The City 1");
  // Zero builds show that the menu was dropped, not built and then replaced.
  EXPECT_EQ(menuBuilds, 0) << "the earlier load at once was overridden";

  auto again = SceneManager::LoadSceneAsync("The City 1");
  SceneManager::LoadScene("MainMenu3");
  engine.frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu3");
  // A load at once that overtakes a background load leaves the older handle unfinished for good.
  EXPECT_FALSE(again->isDone());
}

TEST_F(SceneManagerTest, AskingAgainForTheSceneBeingPreparedGivesTheSameLoad) {
  auto first = SceneManager::LoadSceneAsync("The City 1");
  first->allowSceneActivation = false;
  auto second = SceneManager::LoadSceneAsync("The City 1");  // a second tap on the button
  // Both handles point to one load, so opening the gate through the second also frees the first.
  EXPECT_EQ(first, second);
  releasePreparation = true;
  second->allowSceneActivation = true;
  waitUntilDone(*first);
  EXPECT_TRUE(first->isDone());
  EXPECT_EQ(preparations.load(), 1);
}

TEST_F(SceneManagerTest, APreparationThatThrowsIsLoggedAndTheSceneStillLoads) {
  struct Case {
    const char* name;
    bool background;
  };
  for (Case c : {Case{"background", true}, Case{"at once", false}}) {
    SCOPED_TRACE(c.name);
    // Each round adds a scene under its own name. The load at once runs the preparation too, so
    // both paths meet the exception.
    runtime.scenes().add(
        std::string("Broken ") + c.name, [](Scene& s) { s.createObject("broken"); },
        [](LoadProgress& progress) {
          progress.report(0.3f);
          throw std::runtime_error("out of memory for meshes");
        });
    LogCapture log;
    const std::string name = std::string("Broken ") + c.name;
    if (c.background) {
      auto load = SceneManager::LoadSceneAsync(name);
      waitUntilDone(*load);
      EXPECT_TRUE(load->isDone());
    } else {
      SceneManager::LoadScene(name);
      engine.frame(0.02f);
    }
    EXPECT_EQ(SceneManager::GetActiveSceneName(), name);
    EXPECT_NE(GameObject::find("broken"), nullptr);
    EXPECT_EQ(log.count("scene preparation failed: " + name + ": out of memory for meshes"), 1);
  }
}

TEST(SceneManagerShutdownTest, TheRuntimeWaitsForAPreparationStillRunning) {
  // Shared with the callback, so the flags can still be read after the runtime is gone.
  auto started = std::make_shared<std::atomic<bool>>(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto runtime = std::make_unique<Runtime>();
  runtime->scenes().add(
      "slow", [](Scene& s) { s.createObject("slow"); },
      [started, finished](LoadProgress& progress) {
        started->store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        progress.report(1.0f);
        finished->store(true);
      });
  std::shared_ptr<AsyncLoad> load = runtime->scenes().loadAsync("slow");
  while (!started->load()) std::this_thread::yield();
  // The worker is known to have started, so a true finished flag afterwards means that destruction
  // waited out its 30 ms sleep.
  runtime.reset();
  EXPECT_TRUE(finished->load());
  EXPECT_FALSE(load->isDone());
  // Fully prepared but never activated, as no frame ran; the handle stays readable without its
  // runtime.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
}

}  // namespace
