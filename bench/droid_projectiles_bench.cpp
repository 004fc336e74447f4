// Droid projectile launchers in steady fire: 10 launchers (pools of 10 projectiles each, half of
// them homing on a player box) called every frame as their behaviours do, their projectiles
// bursting in the air and waiting for their trails to die before they return to their pools; no
// explosion template. After a warm-up no frame may allocate (allocs_per_frame), and the number of
// launches per frame shows the pools kept turning over.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "droids/projectiles/ParticleSystemController.h"
#include "droids/projectiles/Projectile.h"
#include "droids/projectiles/ProjectileTargetable.h"
#include "droids/weapons/ProjectileWeaponAI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kLaunchers = 10;
constexpr int kWarmUpFrames = 300;  // five seconds: every pool has turned over

template <class Kind>
Template projectileTemplate(const char* name) {
  return {name, [name](Scene& s) {
            GameObject* shot = s.createObject(name);
            GameObject* trail = s.createObject("Trail", &shot->transform());
            auto* smoke = trail->addComponent<ParticleSystem>();
            smoke->maxParticles = 32;
            smoke->duration = 0.2f;
            smoke->rateOverTime = 60;
            smoke->startLifetime = 0.25f;
            auto* cleanUp = trail->addComponent<ParticleSystemController>();
            cleanUp->OnlyDeactivate = true;
            cleanUp->checkFrequency = 0.1f;
            auto* projectile = shot->addComponent<Kind>();
            projectile->particleEffect = trail;
            return shot;
          }};
}

void BM_ProjectilePool(benchmark::State& state) {
  Runtime runtime;
  std::vector<ProjectileWeaponAI*> launchers;
  runtime.engine().replaceActiveScene("range", 0, [&](Scene& s) {
    s.createObject("Ground")->addComponent<BoxCollider>(Vector3(200, 1, 200));
    GameObject* player = s.createObject("robot");
    player->setTag("Player");
    player->transform().setPosition({0, 2, 40});
    player->addComponent<BoxCollider>(Vector3(2, 4, 2));
    for (int i = 0; i < kLaunchers; ++i) {
      GameObject* droid = s.createObject("Droid");
      droid->transform().setPosition({static_cast<float>(i) * 6 - 27, 3, 0});
      auto* launcher = droid->addComponent<ProjectileWeaponAI>();
      launcher->cooldown = 0.25f;
      launcher->projectileDelay = 0.1f;
      for (float side : {-0.5f, 0.5f}) {
        GameObject* tube = s.createObject("Tube", &droid->transform());
        tube->transform().setLocalPosition({side, 0.5f, 0.5f});
        launcher->spawnPositions.push_back(&tube->transform());
      }
      launcher->projectile = i % 2 ? projectileTemplate<ProjectileTargetable>("Seeker")
                                   : projectileTemplate<Projectile>("Bolt");
      launchers.push_back(launcher);
    }
  });

  int64_t launches = 0;
  auto frame = [&] {
    for (ProjectileWeaponAI* launcher : launchers) {
      const double before = launcher->_lastFireTime;
      launcher->Fire();
      launches += launcher->_lastFireTime != before ? 1 : 0;
    }
    runtime.frame(kDt);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();

  launches = 0;
  const uint64_t allocationsBefore = bench::allocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) /
      static_cast<double>(frames);
  state.counters["launches_per_frame"] =
      static_cast<double>(launches) / static_cast<double>(frames);
}
BENCHMARK(BM_ProjectilePool)->Unit(benchmark::kMicrosecond);

}  // namespace
