#pragma once
// A small combat scene run through the runtime: the controller object (tagged "controls") with
// the kill checker, the main camera object (tagged "MainCamera") with the dialogs and their
// failure panel, a recording audio backend and a log capture. Tests add what they shoot at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "mission/GameDialogs.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/RocketColisionChecker.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace gametest {

class CombatWorld {
 public:
  platform::AudioRecorder audio;
  platform::LogCapture log;
  platform::test::RuntimeFixture world;
  platform::GameObject* controls = nullptr;
  platform::GameObject* failedPanel = nullptr;

  CombatWorld() {
    platform::AudioOutput::install(&audio);
    platform::Random::seed(7);
    resetFlags();
  }
  ~CombatWorld() {
    platform::AudioOutput::install(nullptr);
    resetFlags();
  }
  CombatWorld(const CombatWorld&) = delete;
  CombatWorld& operator=(const CombatWorld&) = delete;

  // Builds the scene: the controller and camera objects, then what `fill` adds.
  void build(const std::function<void(platform::Scene&)>& fill) {
    world.build([&](platform::Scene& s) {
      controls = s.createObject("Controls");
      controls->setTag("controls");
      controls->addComponent<RocketColisionChecker>();
      platform::GameObject* camera = s.createObject("Main Camera");
      camera->setTag("MainCamera");
      failedPanel = s.createObject("Failed", &camera->transform());
      failedPanel->setActive(false);
      camera->addComponent<GameDialogs>()->failed = failedPanel;
      fill(s);
    });
  }
  void frames(int n, float dt = platform::test::RuntimeFixture::kDt) { world.frames(n, dt); }
  // Runs frames of 0.02 s until `seconds` have passed.
  void run(float seconds) { frames(static_cast<int>(std::lround(seconds / 0.02f))); }

  static std::shared_ptr<const platform::AudioClip> clip(std::string name) {
    return platform::AudioClip::create(std::move(name), std::vector<float>(441, 0.0f), 1, 44100);
  }

 private:
  static void resetFlags() {
    RoboTransformControler_KP::carshitcount = 0;
    TimeController::isGamePaused = false;
    startmission::again = true;
    platform::Time::timeScale = 1;
  }
};

}  // namespace gametest
