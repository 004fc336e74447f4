// Frame costs of the engine core: component frame steps, idle and due timers, tag lookups.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

class Spinner : public Component {
 public:
  void update() override { angle += 1.0f; }
  float angle = 0;
};

class Sleeper : public Component {
 public:
  void Wake() { ++woken; }
  Sequence Wait(double seconds) {
    for (;;) co_await WaitSeconds{seconds};
  }
  int woken = 0;
};

// Runs warm-up frames, then measures; reports allocations per measured frame.
template <class Body>
void measureFrames(benchmark::State& state, Engine& engine, float dt, Body&& perFrame) {
  for (int i = 0; i < 10; ++i) engine.frame(dt);
  uint64_t allocationsBefore = bench::allocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    perFrame();
    engine.frame(dt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) /
      static_cast<double>(frames);
}

void BM_FrameComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  Engine& engine = runtime.engine();
  engine.reserve(static_cast<size_t>(count) + 16);
  engine.replaceActiveScene("bench", 0, [count](Scene& s) {
    for (int i = 0; i < count; ++i) s.createObject("spinner")->addComponent<Spinner>();
  });
  measureFrames(state, engine, 0.02f, [] {});
  // Seconds per component per frame (printed with an SI prefix: 2.5n is 2.5 ns).
  state.counters["per_component"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameComponents)->Arg(10000);

// An engine with `count` components, each with one delayed call and one sequence; `delay` is
// when they first come due and `repeat` how often they come due again.
void runTimerFrames(benchmark::State& state, float delay, float repeat) {
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  Engine& engine = runtime.engine();
  engine.scheduler().reserve(static_cast<size_t>(count) * 2, static_cast<size_t>(count) * 2);
  engine.replaceActiveScene("bench", 0, nullptr);
  for (int i = 0; i < count; ++i) {
    auto* s = engine.activeScene().createObject("sleeper")->addComponent<Sleeper>();
    if (repeat > 0)
      s->InvokeRepeating(&Sleeper::Wake, delay, repeat);
    else
      s->Invoke(&Sleeper::Wake, delay);
    s->StartSequence(&Sleeper::Wait, static_cast<double>(repeat > 0 ? repeat : delay));
  }
  measureFrames(state, engine, 0.02f, [] {});
}

// Pending delayed calls and waiting sequences, none of them due: the frame must not look at them.
void BM_IdleTimers(benchmark::State& state) { runTimerFrames(state, 1e6f, 0); }
BENCHMARK(BM_IdleTimers)->Arg(100)->Arg(10000);

// Every delayed call and every sequence comes due once per frame; cost per due item.
void BM_DueTimers(benchmark::State& state) {
  runTimerFrames(state, 0.01f, 0.01f);
  state.counters["per_due_item"] =
      benchmark::Counter(state.range(0) * 2.0, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_DueTimers)->Arg(10000);

// A spawner's frame: counting (and listing into a reused vector) 40 tagged objects among 2,000.
void BM_TagCount(benchmark::State& state) {
  Runtime runtime;
  Engine& engine = runtime.engine();
  engine.replaceActiveScene("bench", 0, [](Scene& s) {
    for (int i = 0; i < 2000; ++i)
      s.createObject("object")->setTag(i % 50 == 0 ? "Enemy" : i % 2 ? "Untagged" : "Scenery");
  });
  std::vector<GameObject*> enemies;
  enemies.reserve(64);
  std::size_t counted = 0;
  measureFrames(state, engine, 0.02f, [&] {
    counted = GameObject::countWithTag("Enemy");
    GameObject::findGameObjectsWithTag("Enemy", enemies);
    benchmark::DoNotOptimize(enemies.data());
  });
  state.counters["counted"] = static_cast<double>(counted);
  state.counters["listed"] = static_cast<double>(enemies.size());
}
BENCHMARK(BM_TagCount);

}  // namespace
