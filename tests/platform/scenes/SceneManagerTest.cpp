// The scene list: loads at once (applied at the next frame), reloads, and background loads with
// a progress value and an activation gate.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().add("MainMenu3", [this](Scene& s) {
      ++menuBuilds;
      s.createObject("menu");
    });
    engine.scenes().add(
        "The City 1",
        [this](Scene& s) {
          builtOnMain = std::this_thread::get_id() == mainThread;
          s.createObject("city");
        },
        [this](LoadProgress& progress) {
          preparedOnWorker = std::this_thread::get_id() != mainThread;
          progress.report(0.5f);
          while (!releasePreparation) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          progress.report(1.0f);
        });
    engine.frame(0.02f);
  }

  Engine engine;
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> releasePreparation{false};
  bool preparedOnWorker = false;
  bool builtOnMain = false;
  int menuBuilds = 0;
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
  EXPECT_EQ(menuBuilds, 2);

  LogCapture log;
  SceneManager::LoadScene("Nowhere");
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
  for (int i = 0; i < 200 && load->progress() < 0.45f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);
  releasePreparation = true;
  for (int i = 0; i < 2000 && load->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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

}  // namespace
