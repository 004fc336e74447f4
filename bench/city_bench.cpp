// A frame of "The City 1" as it is played: the level's logic, physics and animation; no change
// runs in the measured frames, and the current form is kept alive. /5: the plane cruising after
// a take-off above the second mission's first level, the leopard's vehicle standing in the
// world. /9: the last level, its spawners at their cap, the traffic parked and the leopard
// driving round in circles. Allocations are counted over the frames that kill, make and remove
// nothing (allocs_per_frame), and apart over those that do (allocs_per_busy_frame).
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/AllocationCounter.h"
#include "content/Scenes.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/startmission.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "state/SceneList.h"
#include "weapons/DamageManager.h"
#include "weapons/Spawner.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kDrivingLevel = 9;
constexpr float kSpawnedCap = 8;       // the second mission's spawners stop at this many cars
constexpr float kCircleRadius = 6.5f;  // the leopard's circle at a full steer, about
constexpr float kDrivingKmh = 20;

void runFor(platform::Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) engine.frame(kDt);
}

// The last root of the scene, as a handle: copies (shells, blasts, wrecks, spawned cars) are
// made as new roots, so a frame that made one and removed another still shows a change here.
struct Newest {
  uint32_t index = 0, generation = 0;
  bool operator==(const Newest&) const = default;
};
Newest newestRoot(const platform::Scene& scene) {
  if (scene.roots().empty()) return {};
  const platform::GameObject* last = scene.roots().back();
  return {last->handleIndex(), last->handleGeneration()};
}

// Runs the measured frames, `steer` before each; a frame that kills, makes or removes nothing is
// quiet, and the allocations are reported over the quiet frames and over the others apart.
void measure(benchmark::State& state, platform::Engine& engine,
             const std::function<void()>& steer) {
  const platform::Scene& scene = engine.activeScene();
  uint64_t quietAllocs = 0, busyAllocs = 0;
  int64_t quietFrames = 0, busyFrames = 0;
  for (auto _ : state) {
    steer();
    const std::size_t objects = scene.objectCount();
    const Newest newest = newestRoot(scene);
    const int32_t kills = RoboTransformControler_KP::carshitcount;
    const uint64_t before = bench::allocationCount();
    engine.frame(kDt);
    const uint64_t made = bench::allocationCount() - before;
    if (scene.objectCount() == objects && newest == newestRoot(scene) &&
        kills == RoboTransformControler_KP::carshitcount) {
      quietAllocs += made;
      ++quietFrames;
    } else {
      busyAllocs += made;
      ++busyFrames;
    }
  }
  state.counters["allocs_per_frame"] =
      quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0;
  state.counters["allocs_per_busy_frame"] =
      busyFrames ? static_cast<double>(busyAllocs) / static_cast<double>(busyFrames) : 0;
  state.counters["busy_frames"] = static_cast<double>(busyFrames);
}

// Keeps the current form at full health, so that enemy fire never ends the level.
std::function<void()> keepAlive(DamageManager* health) {
  return [health] {
    if (health) health->HP = 5000;
  };
}

// The leopard, which the level changed into, drives round the middle of the crossing at the
// start, inside its kerbs, at about 20 km/h while the spawners fill the squares; then the frames
// are measured.
void driveLeopard(benchmark::State& state, platform::Engine& engine,
                  RoboTransformControler_KP& controller) {
  platform::GameObject* leopard = controller.current_obj;
  auto* driver = leopard ? leopard->getComponent<packages::VehicleController>() : nullptr;
  if (!driver || leopard->name() != "leopard") {
    state.SkipWithError("the level did not change into the leopard");
    return;
  }
  platform::Transform& t = leopard->transform();
  t.setPosition({-kCircleRadius, t.position().y, 0});
  t.setEulerAngles({0, 0, 0});
  const std::function<void()> heal = keepAlive(leopard->getComponent<DamageManager>());
  auto drive = [heal, driver] {
    heal();
    driver->setInput(1, driver->currentSpeedKmh() < kDrivingKmh ? 0.3f : 0.0f);
  };
  for (int i = 0; i < static_cast<int>(40 / kDt); ++i) {  // the spawners' fill, the cars landed
    drive();
    engine.frame(kDt);
  }
  if (static_cast<float>(platform::GameObject::countWithTag(Spawner::kCountedTag)) < kSpawnedCap ||
      platform::Time::timeScale != 1 || driver->currentSpeedKmh() < 5) {
    state.SkipWithError("the spawners are not at their cap or the leopard is not driving");
    return;
  }
  measure(state, engine, drive);
  state.counters["speed_kmh"] = driver->currentSpeedKmh();
}

// The plane takes off from where the level's change into the leopard left it and cruises; then
// the frames are measured.
void cruisePlane(benchmark::State& state, platform::Engine& engine,
                 RoboTransformControler_KP& controller) {
  controller.start_transformationto_Obj("plane");
  runFor(engine, 4);
  controller.onflymode(true);
  runFor(engine, 3);  // past the climb: cruising
  if (platform::Time::timeScale != 1 || !controller.current_obj ||
      controller.current_obj->name() != "plane" || !RoboTransformControler_KP::flymode) {
    state.SkipWithError("the plane is not cruising");
    return;
  }
  measure(state, engine, keepAlive(controller.current_obj->getComponent<DamageManager>()));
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
  if (!controller)
    state.SkipWithError("the city has no controller");
  else if (state.range(0) == kDrivingLevel)
    driveLeopard(state, engine, *controller);
  else
    cruisePlane(state, engine, *controller);
  if (platform::Time::timeScale != 1) state.SkipWithError("the level stopped while measured");
  platform::AudioOutput::install(nullptr);
  platform::Prefs::install(nullptr);
}
// A fixed number of frames: 50 s of play, well inside the level's countdown, so that every
// measured frame is one of a level in play.
BENCHMARK(BM_CityLevelFrame)
    ->Arg(5)
    ->Arg(kDrivingLevel)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
