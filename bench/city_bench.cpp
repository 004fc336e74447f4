// A frame of "The City 1" as it is played: the level's logic, physics and animation, with the
// plane cruising after a take-off and the leopard's vehicle standing in the world; no change
// runs in the measured frames.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/Scenes.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/startmission.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "state/SceneList.h"

namespace {

constexpr float kDt = 1.0f / 60;

void runFor(platform::Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) engine.frame(kDt);
}

void BM_CityLevelFrame(benchmark::State& state) {
  platform::MemoryPreferenceStore store;
  platform::AudioRecorder audio;
  platform::Prefs::install(&store);
  platform::AudioOutput::install(&audio);
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  content::registerScenes(runtime.scenes());
  content::selectLevel(static_cast<int>(state.range(0)));
  runtime.scenes().load(scenelist::TheCity);
  engine.frame(kDt);
  if (platform::GameObject* intro = platform::GameObject::find("Intro"))
    if (auto* start = intro->getComponent<startmission>()) start->StartMission();
  runFor(engine, 5);  // the automatic change into the leopard
  platform::GameObject* controls = platform::GameObject::findWithTag("controls");
  auto* controller = controls ? controls->getComponent<RoboTransformControler_KP>() : nullptr;
  if (!controller) {
    state.SkipWithError("the city has no controller");
    return;
  }
  controller->start_transformationto_Obj("plane");
  runFor(engine, 4);
  controller->onflymode(true);
  runFor(engine, 3);  // past the climb: cruising
  if (platform::Time::timeScale != 1 || !controller->current_obj ||
      controller->current_obj->name() != "plane" || !RoboTransformControler_KP::flymode) {
    state.SkipWithError("the plane is not cruising");
    return;
  }

  const uint64_t allocationsBefore = bench::allocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.frame(kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) /
      static_cast<double>(frames);
  platform::AudioOutput::install(nullptr);
  platform::Prefs::install(nullptr);
}
BENCHMARK(BM_CityLevelFrame)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
