// Queries that skip trigger volumes among 200 trigger zones, against the same world without the
// zones, in one run: "ratio" is the queries' time with the zones over their time without. The
// world is a ground, 100 static blocks and 100 boxes settling on them; each step is followed by
// 100 rays down and 50 sphere overlaps, both told to ignore triggers, at fresh seeded points.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

constexpr int kZones = 200;
constexpr int kBlocks = 100;
constexpr int kBoxes = 100;
constexpr int kSteps = 300;
constexpr int kRays = 100;
constexpr int kSpheres = 50;
constexpr float kDt = 0.02f;
constexpr float kHalfWidth = 40;  // the world spans x and z in [-40, 40)
constexpr unsigned kSeed = 977u;

// The runtime's engine with every service, as the program has it.
struct World {
  Runtime runtime;

  explicit World(bool zones) {
    runtime.engine().replaceActiveScene("bench", 0, [zones](Scene& scene) {
      std::mt19937 random(kSeed);
      std::uniform_real_distribution<float> across(-kHalfWidth, kHalfWidth);
      GameObject* ground = scene.createObject("ground");
      ground->transform().setPosition(Vector3(0, -0.5f, 0));
      ground->addComponent<BoxCollider>(Vector3(2 * kHalfWidth, 1, 2 * kHalfWidth));
      for (int i = 0; i < kBlocks; ++i) {
        GameObject* block = scene.createObject("block");
        block->transform().setPosition(Vector3(across(random), 2, across(random)));
        block->addComponent<BoxCollider>(Vector3(3, 4, 3));
      }
      for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = scene.createObject("box");
        box->transform().setPosition(Vector3(across(random), 6, across(random)));
        box->addComponent<BoxCollider>(Vector3(1));
        box->addComponent<Rigidbody>();
      }
      // Zones as a level places them: pick-up areas and alarms over the streets, some large.
      std::uniform_real_distribution<float> size(2, 12);
      for (int i = 0; zones && i < kZones; ++i) {
        GameObject* zone = scene.createObject("zone");
        zone->transform().setPosition(Vector3(across(random), 3, across(random)));
        auto* volume = zone->addComponent<BoxCollider>(Vector3(size(random), 6, size(random)));
        volume->setTrigger(true);
      }
    });
  }
};

struct Run {
  double querySeconds = 0;
  int64_t found = 0;
  uint64_t allocations = 0;
};

Run run(bool zones) {
  using Clock = std::chrono::steady_clock;
  World world(zones);
  std::mt19937 random(kSeed + 1);
  std::uniform_real_distribution<float> across(-kHalfWidth, kHalfWidth);
  std::uniform_real_distribution<float> height(0, 8);
  std::vector<Collider*> found;
  found.reserve(256);
  RaycastHit hit;
  Run result;
  const auto skip = QueryTriggerInteraction::Ignore;
  for (int step = 0; step < kSteps; ++step) {
    world.runtime.frame(kDt);
    uint64_t allocationsBefore = bench::allocationCount();
    auto start = Clock::now();
    for (int i = 0; i < kRays; ++i) {
      float x = across(random);
      float z = across(random);
      result.found += Physics::raycast(Vector3(x, 30, z), Vector3(0, -1, 0), hit, 40,
                                       Physics::DefaultRaycastLayers, skip);
    }
    for (int i = 0; i < kSpheres; ++i) {
      float x = across(random);
      float y = height(random);
      float z = across(random);
      Physics::overlapSphere(Vector3(x, y, z), 3, found, Physics::AllLayers, skip);
      result.found += static_cast<int64_t>(found.size());
    }
    result.querySeconds += std::chrono::duration<double>(Clock::now() - start).count();
    result.allocations += bench::allocationCount() - allocationsBefore;
  }
  return result;
}

void BM_RaysAmongTriggers(benchmark::State& state) {
  Run with, without;
  bool zonesFirst = true;
  for (auto _ : state) {
    // Alternating which world runs first evens out what the machine does meanwhile.
    Run a = zonesFirst ? run(true) : Run{};
    Run b = run(false);
    if (!zonesFirst) a = run(true);
    zonesFirst = !zonesFirst;
    with.querySeconds += a.querySeconds;
    without.querySeconds += b.querySeconds;
    with.found += a.found;
    without.found += b.found;
    with.allocations += a.allocations;
  }
  const double queries = static_cast<double>(state.iterations()) * kSteps * (kRays + kSpheres);
  state.counters["ratio"] = with.querySeconds / without.querySeconds;
  state.counters["query_us_zones"] = with.querySeconds * 1e6 / queries;
  state.counters["query_us_bare"] = without.querySeconds * 1e6 / queries;
  state.counters["found_zones"] = static_cast<double>(with.found);
  state.counters["found_bare"] = static_cast<double>(without.found);
  state.counters["allocs_per_query"] = static_cast<double>(with.allocations) / queries;
}
BENCHMARK(BM_RaysAmongTriggers)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
