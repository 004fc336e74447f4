// The weapon button held down: every frame the selected launcher is moved to the robot's nozzle
// and asked to shoot; its fire rate lets a salvo through four times a second, and each salvo
// schedules its kill refresh. Frames between salvoes must not allocate; a salvo's template copy
// and its refresh are reported apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/AllocationCounter.h"
#include "mission/RoboTransformControler_KP.h"
#include "packages/weaponsystem/WeaponLauncher.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"
#include "weapons/WeaponController.h"

namespace {

constexpr float kDt = 1.0f / 60;
int64_t pelletsMade = 0;  // copies of the projectile template so far

void BM_HeldWeaponFrame(benchmark::State& state) {
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  WeaponController* weapons = nullptr;
  RoboTransformControler_KP* controller = nullptr;
  platform::GameObject* robot = nullptr;
  engine.replaceActiveScene("bench", 0, [&](platform::Scene& s) {
    platform::GameObject* controls = s.createObject("Controller");
    controls->setTag("controls");
    controller = controls->addComponent<RoboTransformControler_KP>();
    weapons = controls->addComponent<WeaponController>();
    robot = s.createObject("robot");
    s.createObject("rocketnozzle", &robot->transform())->transform().setLocalPosition({0, 1, 1});
    controller->players = {robot};
    for (int i = 0; i < WeaponController::kWeaponCount; ++i) {
      platform::GameObject* w = s.createObject("Weapon " + std::to_string(i));
      auto* gun = w->addComponent<packages::WeaponLauncher>();
      gun->onShot = WeaponController::salvoHook();
      gun->projectile = {"pellet", [](platform::Scene& scene) {
                           ++pelletsMade;
                           platform::GameObject* o = scene.createObject("Pellet");
                           o->addComponent<platform::SphereCollider>(0.1f);
                           o->addComponent<platform::Rigidbody>()->setUseGravity(false);
                           o->destroy(1);  // out of the world after a second
                           return o;
                         }};
      weapons->WeaponLists.push_back(w);
    }
  });
  engine.frame(kDt);
  controller->CancelInvoke();  // the level start-up's own calls
  controller->current_obj = robot;
  weapons->onfireweapon(true);
  for (int i = 0; i < 600; ++i) engine.frame(kDt);  // pools and the scheduler grown to fit

  uint64_t steadyAllocations = 0, shotAllocations = 0;
  int64_t steadyFrames = 0, shots = 0;
  for (auto _ : state) {
    const uint64_t before = bench::allocationCount();
    const int64_t pellets = pelletsMade;
    engine.frame(kDt);
    const uint64_t made = bench::allocationCount() - before;
    if (pelletsMade > pellets) {
      shotAllocations += made;
      ++shots;
    } else {
      steadyAllocations += made;
      ++steadyFrames;
    }
  }
  state.counters["allocs_per_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
  state.counters["allocs_per_shot"] =
      shots ? static_cast<double>(shotAllocations) / static_cast<double>(shots) : 0;
}
BENCHMARK(BM_HeldWeaponFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
