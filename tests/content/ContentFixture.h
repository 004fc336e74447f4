#pragma once
// An engine with the game's scene list registered, saved progress in memory and sound to a
// recorder: the content as the program builds it, without a window.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "state/SceneList.h"

namespace contenttest {

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    platform::Prefs::install(&store);
    platform::AudioOutput::install(&audio);
    content::registerScenes(runtime.scenes());
  }
  ~ContentTest() override {
    platform::AudioOutput::install(nullptr);
    platform::Prefs::install(nullptr);
    content::selectLevel(0);
  }

  // Loads the city set up for `level` and runs its first frame.
  void loadCity(int level) {
    content::selectLevel(level);
    runtime.scenes().load(scenelist::TheCity);
    engine.frame(0.02f);
  }

  platform::MemoryPreferenceStore store;
  platform::AudioRecorder audio;
  platform::LogCapture log;
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
};

}  // namespace contenttest
