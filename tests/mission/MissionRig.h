#pragma once
// A small stand-in for the city scene: the controller object, the main camera object with its
// dialogs, countdown and follow camera, the intro object, and every panel, text and button they
// reference, with no art. Tests build it as the scene at the city's list position and drive it
// frame by frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mission/GameDialogs.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "player/SmoothFollow.h"

namespace gametest {

// Records the statement text at the moment its object is activated (a level root).
class ActivationProbe : public platform::Component {
 public:
  platform::Text* watched = nullptr;
  std::string seen;
  bool activated = false;
  void onEnable() override {
    activated = true;
    if (watched) seen = watched->text();
  }
};

struct Rig {
  RoboTransformControler_KP* controller = nullptr;
  GameDialogs* dialogs = nullptr;
  TimeController* timer = nullptr;
  startmission* intro = nullptr;
  player::SmoothFollow* follow = nullptr;
  platform::AudioSource* music = nullptr;

  platform::GameObject* camera = nullptr;
  platform::GameObject* robot = nullptr;
  std::vector<platform::GameObject*> levels, targets, starts;
  std::vector<ActivationProbe*> levelProbes;
  platform::GameObject *statementPanel = nullptr, *missionDialog = nullptr, *robotCam = nullptr;
  platform::GameObject *snake = nullptr, *car = nullptr, *hint1 = nullptr, *hint2 = nullptr;
  platform::GameObject *drivePanel = nullptr, *bikePanel = nullptr, *fly = nullptr, *land = nullptr;
  platform::GameObject *success = nullptr, *failed = nullptr, *timesup = nullptr,
                       *gameover = nullptr, *paused = nullptr;
  platform::GameObject *timebg = nullptr, *controls = nullptr, *pauseButton = nullptr;
  platform::Text *statement = nullptr, *briefing = nullptr, *counter = nullptr, *caption = nullptr,
                 *order = nullptr, *countdown = nullptr, *finalTime = nullptr;
};

inline constexpr const char* kStatementAsBuilt = "scene statement";
inline constexpr const char* kBriefingAsBuilt = "scene briefing";

// Fills `scene` with the rig and records its parts in `rig`.
void buildRig(platform::Scene& scene, Rig& rig);

// The shared flags and the level index as they are when the program starts.
void resetSharedFlags();

// The world pose of each level's start point in the rig.
platform::Vector3 startPosition(int level);
float startYaw(int level);

// The engine with an in-memory store, a recording audio backend and a log capture, and the scene
// list of the game with the rig at the city's position. Shared flags start as at program start.
class MissionTest : public ::testing::Test {
 protected:
  MissionTest();
  ~MissionTest() override;

  // Loads the city stand-in at `level` and runs its first frame.
  void startLevel(int level);
  // Runs frames of `dt` until `seconds` of frame time have passed.
  void run(float seconds, float dt = 0.05f);
  void frame(float dt = 0.05f) { engine.frame(dt); }
  void pressBack();  // the back key goes down and up within the next frame
  int clicks() const { return audio.count("click", platform::AudioEvent::Kind::OneShot); }

  platform::MemoryPreferenceStore store;
  platform::AudioRecorder audio;
  platform::LogCapture log;
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  Rig rig;
  std::shared_ptr<const platform::AudioClip> click, musicClip;
};

}  // namespace gametest
