// What the droid motors and healths cost per droid and frame: 100 ready droids (25 each on the
// ground, wheeled, walking and hovering motors) standing on a 200 × 200 ground, told every
// frame to drive round a circle and face its centre, one of them hit (and flashing) every frame,
// 1,000 frames of 1/60 s after 60 frames of warm-up. BM_DroidMotorsBodies runs the same bodies
// and animators without motors or healths, so the difference is what the motors add;
// allocs_per_frame counts heap allocations of the timed frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "droids/core/AI.h"
#include "droids/health/Health.h"
#include "droids/motors/FreeMovementMotor.h"
#include "droids/motors/HoverMovementMotor.h"
#include "droids/motors/WalkerMovementMotor.h"
#include "droids/motors/WheelerMovementMotor.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

constexpr int kDroids = 100;
constexpr int kFrames = 1000;
constexpr int kWarmUp = 60;
constexpr float kDt = 1.0f / 60;

std::shared_ptr<AnimatorController> droidMachine() {
  using Type = AnimatorController::ParameterType;
  auto machine = std::make_shared<AnimatorController>();
  machine->addParameter("active", Type::Bool);
  for (const char* name : {"horizontal", "vertical", "turn", "damageDirX", "damageDirY"})
    machine->addParameter(name, Type::Float);
  machine->addParameter("land", Type::Trigger);
  machine->addParameter("damage", Type::Trigger);
  const int off = machine->addState("Inactive");
  const int on = machine->addState("Active");
  machine->addTransition(off, on).when("active", AnimatorController::ConditionMode::If);
  return machine;
}

struct Droids {
  std::vector<Animator*> animators;
  std::vector<IMovementMotor*> motors;
  std::vector<Health*> healths;
};

void run(benchmark::State& state, bool withMotors) {
  LogCapture quiet;  // the bare AIs report their missing behaviours
  for (auto _ : state) {
    state.PauseTiming();
    Runtime runtime;
    Droids d;
    auto machine = droidMachine();
    auto paint = std::make_shared<Material>("olive");
    auto mesh = Mesh::box();
    runtime.engine().replaceActiveScene("droids", 0, [&](Scene& s) {
      GameObject* ground = s.createObject("ground");
      ground->transform().setPosition({0, -0.5f, 0});
      ground->addComponent<BoxCollider>(Vector3(200, 1, 200));
      for (int i = 0; i < kDroids; ++i) {
        const float a = static_cast<float>(i) * 0.0628f;
        const int kind = i % 4;
        GameObject* body = s.createObject("droid");
        body->transform().setPosition(
            {std::cos(a) * 30, kind == 3 ? 1.5f : 0.5f, std::sin(a) * 30});
        body->addComponent<BoxCollider>(Vector3(1));
        body->addComponent<Rigidbody>()->setUseGravity(kind != 3);
        body->addComponent<MeshRenderer>(mesh, paint);
        d.animators.push_back(body->addComponent<Animator>(machine));
        s.createObject("AI", &body->transform())->addComponent<AI>();
        if (!withMotors) continue;
        MovementMotor* motor = nullptr;
        if (kind == 0) motor = body->addComponent<FreeMovementMotor>();
        if (kind == 1) motor = body->addComponent<WheelerMovementMotor>();
        if (kind == 2) motor = body->addComponent<WalkerMovementMotor>();
        if (kind == 3) motor = body->addComponent<HoverMovementMotor>();
        d.motors.push_back(motor);
        auto* health = body->addComponent<Health>();
        health->useMaterial = true;
        health->maxHealth = health->health = 1e9f;
        d.healths.push_back(health);
      }
    });
    runtime.frame(kDt);
    for (Animator* a : d.animators) a->play("Base Layer.Active");
    auto frame = [&](int n) {
      const float t = static_cast<float>(n) * kDt;
      for (std::size_t i = 0; i < d.motors.size(); ++i) {
        const float a = static_cast<float>(i) * 0.0628f + t * 0.5f;
        d.motors[i]->setMovementDirection({-std::sin(a), 0, std::cos(a)});
        d.motors[i]->setFacingDirection({-std::cos(a), 0, -std::sin(a)});
      }
      if (!d.healths.empty())
        d.healths[static_cast<std::size_t>(n) % d.healths.size()]->OnDamage(DamageInfo(1));
      runtime.frame(kDt);
    };
    for (int n = 0; n < kWarmUp; ++n) frame(n);
    const uint64_t before = bench::allocationCount();
    state.ResumeTiming();
    for (int n = kWarmUp; n < kWarmUp + kFrames; ++n) frame(n);
    state.PauseTiming();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / kFrames;
    state.ResumeTiming();
  }
  // Seconds of timed frames per droid and frame (printed with an SI prefix: 2.5u = 2.5 µs).
  state.counters["per_droid_frame"] = benchmark::Counter(
      static_cast<double>(kDroids) * kFrames * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DroidMotors(benchmark::State& state) { run(state, true); }
void BM_DroidMotorsBodies(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_DroidMotorsBodies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DroidMotors)->Unit(benchmark::kMillisecond)->Iterations(3);
