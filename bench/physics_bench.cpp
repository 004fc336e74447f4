// What the physics layer costs over Bullet itself, on one fixed workload run the same way on both
// sides: a 10 × 10 × 10 lattice of 1 m boxes (mass 1, friction 1, no damping, never asleep)
// dropped onto a static 200 × 200 ground, 3,000 steps of 0.02 s, each followed by 100 rays
// straight down and 50 sphere overlaps at fresh points from a seeded generator.
// BM_PhysicsRawBullet drives Bullet directly (step, read the poses of awake bodies, queries into
// reused vectors); BM_PhysicsEngine runs the engine's frame with a PhysicsWorld and uses Physics::
// queries, so it also pays for pose sync, contact tracking and callbacks. Stepping and queries
// are timed apart: BM_PhysicsEngine runs a raw world beside its own and reports engine/raw for
// stepping alone (ratio_step) and with the queries (ratio_all). Equal "found" and "raw_found"
// figures show that the two ran the same simulation.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

constexpr int kLatticeSide = 10;
constexpr int kBoxes = kLatticeSide * kLatticeSide * kLatticeSide;
constexpr float kSpacing = 1.5f;
constexpr float kLatticeX = -6.75f, kLatticeY = 2, kLatticeZ = -6.75f;
constexpr float kFriction = 1;
constexpr int kSteps = 3000;
constexpr int kWarmUpSteps = 100;  // not counted in allocs_per_step
constexpr int kRays = 100;
constexpr int kSpheres = 50;
constexpr float kDt = 0.02f;
constexpr float kRayTop = 30;
constexpr float kRayLength = 40;
constexpr float kSphereRadius = 3;
constexpr unsigned kQuerySeed = 20240611u;

// Bullet's own allocations go through malloc, not operator new; count them separately.
std::atomic<uint64_t> bulletAllocations{0};
void* countingAlloc(size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void countingFree(void* p) { std::free(p); }

Vector3 latticePosition(int i) {
  return {kLatticeX + static_cast<float>(i % kLatticeSide) * kSpacing,
          kLatticeY + static_cast<float>(i / kLatticeSide % kLatticeSide) * kSpacing,
          kLatticeZ + static_cast<float>(i / (kLatticeSide * kLatticeSide)) * kSpacing};
}

// Fresh query points every step, the same sequence on both sides.
struct QueryPoints {
  std::mt19937 random{kQuerySeed};
  std::uniform_real_distribution<float> across{-10.0f, 10.0f};
  std::uniform_real_distribution<float> height{0.0f, 16.0f};

  Vector3 rayOrigin() {
    float x = across(random);
    float z = across(random);
    return {x, kRayTop, z};
  }
  Vector3 sphereCentre() {
    float x = across(random);
    float y = height(random);
    float z = across(random);
    return {x, y, z};
  }
};

btVector3 bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// --- Raw Bullet -----------------------------------------------------------------------------

struct RawWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(100, 0.5f, 100)};
  btCollisionObject ground;
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btTransform> poses;
  btSphereShape queryShape{kSphereRadius};
  btCollisionObject queryObject;
  std::vector<const btCollisionObject*> found;
  int stamp = 0;
  QueryPoints points;

  RawWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.setActivationState(ISLAND_SLEEPING);
    ground.setFriction(kFriction);
    world.addCollisionObject(&ground, -1, -1);
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    for (int i = 0; i < kBoxes; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
      info.m_friction = kFriction;
      auto body = std::make_unique<btRigidBody>(info);
      btTransform pose(btQuaternion::getIdentity(), bt(latticePosition(i)));
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->setCcdMotionThreshold(0.5f);  // as the engine sets up continuous collision
      body->setCcdSweptSphereRadius(0.4f);
      body->forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get(), -1, -1);
      bodies.push_back(std::move(body));
    }
    poses.resize(bodies.size());
    queryObject.setCollisionShape(&queryShape);
    found.reserve(256);
  }

  struct Overlaps : btCollisionWorld::ContactResultCallback {
    RawWorld& raw;
    explicit Overlaps(RawWorld& r) : raw(r) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return proxy->m_clientObject != &raw.queryObject;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (cp.getDistance() > 0) return 0;
      const btCollisionObject* other = w0->getCollisionObject() == &raw.queryObject
                                           ? w1->getCollisionObject()
                                           : w0->getCollisionObject();
      if (other->getUserIndex() == raw.stamp) return 0;
      const_cast<btCollisionObject*>(other)->setUserIndex(raw.stamp);
      raw.found.push_back(other);
      return 0;
    }
  };

  void step() {
    world.stepSimulation(kDt, 0);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
  }

  int64_t query() {
    int64_t results = 0;
    for (int i = 0; i < kRays; ++i) {
      btVector3 from = bt(points.rayOrigin());
      btVector3 to = from - btVector3(0, kRayLength, 0);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      world.rayTest(from, to, ray);
      results += ray.hasHit();
    }
    for (int i = 0; i < kSpheres; ++i) {
      queryObject.setWorldTransform(
          btTransform(btQuaternion::getIdentity(), bt(points.sphereCentre())));
      found.clear();
      ++stamp;
      Overlaps overlaps(*this);
      world.contactTest(&queryObject, overlaps);
      results += static_cast<int64_t>(found.size());
    }
    return results;
  }
};

// --- The engine -----------------------------------------------------------------------------

struct EngineWorld {
  Runtime runtime;
  Engine& engine = runtime.engine();
  PhysicsWorld& physics = runtime.physics();
  std::vector<Collider*> found;
  QueryPoints points;

  EngineWorld() {
    found.reserve(256);
    engine.replaceActiveScene("bench", 0, [](Scene& scene) {
      GameObject* ground = scene.createObject("ground");
      ground->transform().setPosition(Vector3(0, -0.5f, 0));
      ground->addComponent<BoxCollider>(Vector3(200, 1, 200))->setFriction(kFriction);
      for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = scene.createObject("box");
        box->transform().setPosition(latticePosition(i));
        box->addComponent<BoxCollider>(Vector3(1))->setFriction(kFriction);
        auto* body = box->addComponent<Rigidbody>();
        body->setAngularDrag(0);
        body->setSleepingAllowed(false);
      }
    });
  }

  void step() { engine.frame(kDt); }

  int64_t query() {
    int64_t results = 0;
    RaycastHit hit;
    for (int i = 0; i < kRays; ++i)
      results += Physics::raycast(points.rayOrigin(), Vector3(0, -1, 0), hit, kRayLength);
    for (int i = 0; i < kSpheres; ++i) {
      Physics::overlapSphere(points.sphereCentre(), kSphereRadius, found);
      results += static_cast<int64_t>(found.size());
    }
    return results;
  }
};

// Seconds spent stepping and querying, and what was counted meanwhile, over measured steps.
struct Figures {
  double stepSeconds = 0, querySeconds = 0;
  int64_t steps = 0, found = 0;
  uint64_t newAllocations = 0, bulletAllocations = 0;  // after each run's warm-up
  double step() const { return stepSeconds / static_cast<double>(steps); }
  double all() const { return (stepSeconds + querySeconds) / static_cast<double>(steps); }
};

// Runs steps [from, to) of a world's run, adding to `figures`.
template <class World>
void runSteps(World& world, int from, int to, Figures& figures) {
  using Clock = std::chrono::steady_clock;
  for (int i = from; i < to; ++i) {
    const bool counted = i >= kWarmUpSteps;
    const uint64_t newBefore = bench::allocationCount();
    const uint64_t bulletBefore = bulletAllocations.load();
    auto start = Clock::now();
    world.step();
    auto stepped = Clock::now();
    figures.found += world.query();
    auto queried = Clock::now();
    figures.stepSeconds += std::chrono::duration<double>(stepped - start).count();
    figures.querySeconds += std::chrono::duration<double>(queried - stepped).count();
    ++figures.steps;
    if (!counted) continue;
    figures.newAllocations += bench::allocationCount() - newBefore;
    figures.bulletAllocations += bulletAllocations.load() - bulletBefore;
  }
}

void report(benchmark::State& state, const Figures& figures, bool countAllocations) {
  const auto iterations = static_cast<double>(state.iterations());
  const double steadySteps = iterations * (kSteps - kWarmUpSteps);
  state.counters["found"] = static_cast<double>(figures.found) / iterations;
  state.counters["step_ms"] = figures.step() * 1e3;
  state.counters["query_ms"] = (figures.all() - figures.step()) * 1e3;
  if (countAllocations)
    state.counters["allocs_per_step"] = static_cast<double>(figures.newAllocations) / steadySteps;
  state.counters["bullet_allocs_per_step"] =
      static_cast<double>(figures.bulletAllocations) / steadySteps;
}

void BM_PhysicsRawBullet(benchmark::State& state) {
  btAlignedAllocSetCustom(&countingAlloc, &countingFree);
  Figures raw;
  for (auto _ : state) {
    RawWorld world;
    runSteps(world, 0, kSteps, raw);
  }
  report(state, raw, false);
}

// The engine's run, with a raw run beside it for the ratios: the two advance in turns of 100
// steps (the raw turns untimed), so that both see the same load on the machine.
void BM_PhysicsEngine(benchmark::State& state) {
  constexpr int kTurn = 100;
  btAlignedAllocSetCustom(&countingAlloc, &countingFree);
  Figures engine, raw;
  for (auto _ : state) {
    state.PauseTiming();
    auto rawWorld = std::make_unique<RawWorld>();
    state.ResumeTiming();
    EngineWorld world;
    for (int from = 0; from < kSteps; from += kTurn) {
      state.PauseTiming();
      runSteps(*rawWorld, from, from + kTurn, raw);
      state.ResumeTiming();
      runSteps(world, from, from + kTurn, engine);
    }
    state.PauseTiming();
    rawWorld.reset();
    state.ResumeTiming();
  }
  report(state, engine, true);
  state.counters["raw_found"] =
      static_cast<double>(raw.found) / static_cast<double>(state.iterations());
  state.counters["ratio_step"] = engine.step() / raw.step();
  state.counters["ratio_all"] = engine.all() / raw.all();
}

BENCHMARK(BM_PhysicsRawBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhysicsEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
