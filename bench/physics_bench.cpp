// What the physics layer costs over Bullet itself. Both benchmarks build the same world (1,000
// dynamic boxes dropped in a seeded jumble onto a static ground, same Bullet settings) and run
// 3,000 steps of 0.02 s, each followed by the same 100 ray casts and 50 sphere queries.
// BM_PhysicsRawBullet drives Bullet directly (step, read the poses of awake bodies, queries);
// BM_PhysicsEngine runs the engine's frame with a PhysicsWorld and uses Physics:: queries, so
// it also pays for pose sync, contact tracking and callbacks. The "found" counter sums every
// query result: equal figures show the two ran the same simulation.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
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

using namespace platform;

namespace {

constexpr int kBoxes = 1000;
constexpr int kSteps = 3000;
constexpr int kWarmUpSteps = 100;  // not counted in allocs_per_step
constexpr int kRays = 100;
constexpr int kSpheres = 50;
constexpr float kDt = 0.02f;
constexpr float kRayLength = 40;
constexpr float kSphereRadius = 1.5f;

// Bullet's own allocations go through malloc, not operator new; count them separately.
std::atomic<uint64_t> bulletAllocations{0};
void* countingAlloc(size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void countingFree(void* p) { std::free(p); }

struct Scenario {
  std::vector<Vector3> positions;
  std::vector<Quaternion> rotations;
  std::vector<Vector3> rayOrigins, rayDirections, sphereCentres;

  Scenario() {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < kBoxes; ++i) {
      int x = i % 10, z = (i / 10) % 10, layer = i / 100;
      positions.emplace_back((x - 4.5f) * 2.2f + unit(random) * 0.3f, 1.0f + layer * 1.6f,
                             (z - 4.5f) * 2.2f + unit(random) * 0.3f);
      rotations.push_back(glm::normalize(Quaternion(1, unit(random) * 0.3f, unit(random) * 0.3f,
                                                    unit(random) * 0.3f)));
    }
    for (int i = 0; i < kRays; ++i) {
      rayOrigins.emplace_back(unit(random) * 14, 20, unit(random) * 14);
      rayDirections.push_back(glm::normalize(Vector3(unit(random) * 0.3f, -1, unit(random) * 0.3f)));
    }
    for (int i = 0; i < kSpheres; ++i)
      sphereCentres.emplace_back(unit(random) * 12, 1 + (unit(random) + 1) * 2, unit(random) * 12);
  }
};

const Scenario& scenario() {
  static const Scenario s;
  return s;
}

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

  RawWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&ground, -1, -1);
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    const Scenario& s = scenario();
    for (int i = 0; i < kBoxes; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
      auto body = std::make_unique<btRigidBody>(info);
      Quaternion q = glm::normalize(s.rotations[static_cast<size_t>(i)]);  // as a transform keeps it
      btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), bt(s.positions[static_cast<size_t>(i)]));
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->setCcdMotionThreshold(0.5f);  // as the engine sets up continuous collision
      body->setCcdSweptSphereRadius(0.4f);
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
      const btCollisionObject* other =
          w0->getCollisionObject() == &raw.queryObject ? w1->getCollisionObject() : w0->getCollisionObject();
      if (other->getUserIndex() == raw.stamp) return 0;
      const_cast<btCollisionObject*>(other)->setUserIndex(raw.stamp);
      raw.found.push_back(other);
      return 0;
    }
  };

  int64_t step() {
    world.stepSimulation(kDt, 0);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
    int64_t results = 0;
    const Scenario& s = scenario();
    for (int i = 0; i < kRays; ++i) {
      btVector3 from = bt(s.rayOrigins[static_cast<size_t>(i)]);
      btVector3 to = from + bt(s.rayDirections[static_cast<size_t>(i)]) * kRayLength;
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      world.rayTest(from, to, ray);
      results += ray.hasHit();
    }
    for (int i = 0; i < kSpheres; ++i) {
      queryObject.setWorldTransform(
          btTransform(btQuaternion::getIdentity(), bt(s.sphereCentres[static_cast<size_t>(i)])));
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
  Engine engine;
  PhysicsWorld physics{engine};
  std::vector<Collider*> found;

  EngineWorld() {
    found.reserve(256);
    const Scenario& s = scenario();
    engine.replaceActiveScene("bench", 0, [&s](Scene& scene) {
      GameObject* ground = scene.createObject("ground");
      ground->transform().setPosition(Vector3(0, -0.5f, 0));
      ground->addComponent<BoxCollider>(Vector3(200, 1, 200));
      for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = scene.createObject("box");
        box->transform().setPositionAndRotation(s.positions[static_cast<size_t>(i)],
                                                s.rotations[static_cast<size_t>(i)]);
        box->addComponent<BoxCollider>(Vector3(1));
        box->addComponent<Rigidbody>()->setAngularDrag(0);
      }
    });
  }

  int64_t step() {
    engine.frame(kDt);
    int64_t results = 0;
    const Scenario& s = scenario();
    RaycastHit hit;
    for (int i = 0; i < kRays; ++i)
      results += Physics::raycast(s.rayOrigins[static_cast<size_t>(i)],
                                  s.rayDirections[static_cast<size_t>(i)], hit, kRayLength);
    for (int i = 0; i < kSpheres; ++i) {
      Physics::overlapSphere(s.sphereCentres[static_cast<size_t>(i)], kSphereRadius, found);
      results += static_cast<int64_t>(found.size());
    }
    return results;
  }
};

template <class World>
void runSteps(benchmark::State& state, bool countAllocations) {
  btAlignedAllocSetCustom(&countingAlloc, &countingFree);
  int64_t found = 0;
  uint64_t engineAllocations = 0, bulletSteady = 0;
  int64_t steadySteps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    for (int i = 0; i < kWarmUpSteps; ++i) found += world->step();
    uint64_t newBefore = bench::allocationCount();
    uint64_t bulletBefore = bulletAllocations.load();
    for (int i = kWarmUpSteps; i < kSteps; ++i) found += world->step();
    engineAllocations += bench::allocationCount() - newBefore;
    bulletSteady += bulletAllocations.load() - bulletBefore;
    steadySteps += kSteps - kWarmUpSteps;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["per_step"] = benchmark::Counter(
      static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (countAllocations)
    state.counters["allocs_per_step"] =
        static_cast<double>(engineAllocations) / static_cast<double>(steadySteps);
  state.counters["bullet_allocs_per_step"] =
      static_cast<double>(bulletSteady) / static_cast<double>(steadySteps);
}

void BM_PhysicsRawBullet(benchmark::State& state) { runSteps<RawWorld>(state, false); }
void BM_PhysicsEngine(benchmark::State& state) { runSteps<EngineWorld>(state, true); }

BENCHMARK(BM_PhysicsRawBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhysicsEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
