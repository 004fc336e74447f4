// What the droids cost in a frame. A small city block (ground, 40 buildings) with a player
// driving a circle through it; zones on the ignore-raycast layer meet only the player's layer,
// as in the levels. The droids are built here from their components, not from the game's
// content: body, motor, weapon, animator and sight; the AI object with its detection zone; two
// behaviours; the activator with its zone.
//
// BM_DroidsRaw: the same bodies and zones driven by a plain loop that makes the physics calls
// the droids make: the chasers' sight rays while they close in and their gatlings' volleys of
// four rays once there, the movers' forces and turns, the lasers' rays while they run and the
// rockets' contact spheres while they fly. Run first, so that BM_Droids can report its ratio.
// BM_Droids: 100 awake droids, 25 of each kind (hover with a homing launcher, wheeled with a
// gatling, walker with a gatling, turret with a laser), every one attacking the player: sight,
// behaviours, motors and weapons, one frame of 1/60 s per iteration, 1,000 frames.
// BM_DroidsDormant: 1,000 droids asleep far from the player against the same block without
// them (ratio = with / without).
//
// Times are the thread's processor time. us_per_droid_frame is a frame's time over the droids
// in it; allocs_per_frame counts heap allocations after a minute of warm-up (every weapon has
// cycled and every pooled effect has been used once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "droids/IHealth.h"
#include "droids/behaviours/HoverAttackMoveController.h"
#include "droids/behaviours/ReturnMoveController.h"
#include "droids/behaviours/StaticAttackController.h"
#include "droids/behaviours/StaticReturnController.h"
#include "droids/behaviours/WalkerAttackMoveController.h"
#include "droids/behaviours/WheelerAttackMoveController.h"
#include "droids/core/AI.h"
#include "droids/core/AIActivator.h"
#include "droids/core/AISight.h"
#include "droids/motors/HoverMovementMotor.h"
#include "droids/motors/WalkerMovementMotor.h"
#include "droids/motors/WheelerMovementMotor.h"
#include "droids/projectiles/ParticleSystemController.h"
#include "droids/projectiles/ProjectileTargetable.h"
#include "droids/weapons/GatlingWeaponAI.h"
#include "droids/weapons/LaserRayFX.h"
#include "droids/weapons/LaserWeaponAI.h"
#include "droids/weapons/ProjectileWeaponAI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWarmUpFrames = 120;
constexpr int kFightWarmUpFrames = 3600;  // a minute: every weapon and pooled effect in use
constexpr int kPlayerLayer = 8;
constexpr float kCircleRadius = 12;
constexpr float kCircleSpeed = 0.3f;  // radians per second
constexpr float kDetectionRadius = 20;
constexpr float kActiveRadius = 35;
constexpr float kWeaponRange = 25;
// Where the chasers stop short of the player (and start firing) and where they chase again.
constexpr float kWheeledStandOff[] = {6, 8};
constexpr float kWalkerStandOff[] = {5, 7};
constexpr int kAwakeDroids = 100;
constexpr int kDormantDroids = 1000;

enum class Kind { Hover, Wheeled, Walker, Turret };
Kind kindOf(int i) { return static_cast<Kind>(i % 4); }

// The player's hull: takes every blow and never dies, so that the droids keep fighting.
class PlayerHull : public Component, public IHealth {
 public:
  bool Dead() const override { return false; }
  void setDead(bool) override {}
  void OnDamage(const DamageInfo& damage) override { taken += damage.amount; }
  double taken = 0;
};

std::shared_ptr<const AnimatorController> powerMachine() {
  using Type = AnimatorController::ParameterType;
  using Mode = AnimatorController::ConditionMode;
  static std::shared_ptr<const AnimatorController> machine = [] {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("active", Type::Bool);
    for (const char* name : {"horizontal", "vertical", "turn", "damageDirX", "damageDirY"})
      c->addParameter(name, Type::Float);
    for (const char* name : {"land", "damage", "fire"}) c->addParameter(name, Type::Trigger);
    const int off = c->addState("Inactive");
    const int on = c->addState("Active");
    c->addTransition(off, on).when("active", Mode::If).duration(0.6f);
    c->addTransition(on, off).when("active", Mode::IfNot).duration(0.6f);
    return c;
  }();
  return machine;
}

// A short puff that hands itself back (pooled) or removes itself once its particles are gone.
GameObject* puff(Scene& s, const char* name, bool pooled) {
  GameObject* o = s.createObject(name);
  auto* ps = o->addComponent<ParticleSystem>();
  ps->maxParticles = 16;
  ps->looping = false;
  ps->duration = 0.1f;
  ps->burstCount = 6;
  ps->rateOverTime = 0;
  ps->startLifetime = 0.2f;
  auto* cleanUp = o->addComponent<ParticleSystemController>();
  cleanUp->OnlyDeactivate = pooled;
  cleanUp->checkFrequency = 0.1f;
  return o;
}

const Template& rocketTemplate() {
  static const Template rocket{"Rocket", [](Scene& s) {
                                 GameObject* shot = s.createObject("Rocket");
                                 GameObject* trail = s.createObject("Trail", &shot->transform());
                                 auto* smoke = trail->addComponent<ParticleSystem>();
                                 smoke->maxParticles = 32;
                                 smoke->rateOverTime = 40;
                                 smoke->startLifetime = 0.3f;
                                 auto* cleanUp = trail->addComponent<ParticleSystemController>();
                                 cleanUp->OnlyDeactivate = true;
                                 cleanUp->checkFrequency = 0.1f;
                                 auto* rocket = shot->addComponent<ProjectileTargetable>();
                                 rocket->speed = 14;
                                 rocket->acceleration = 3;
                                 rocket->lifeTime = 2;
                                 rocket->radius = 0.5f;
                                 rocket->particleEffect = trail;
                                 return shot;
                               }};
  return rocket;
}

const Template& sparkTemplate() {
  static const Template spark{"Spark", [](Scene& s) { return puff(s, "Spark", true); }};
  return spark;
}

const Template& laserTemplate() {
  static const Template ray{
      "Ray", [](Scene& s) {
        GameObject* o = s.createObject("Ray");
        o->setActive(false);
        auto* line = o->addComponent<LineRenderer>();
        line->useWorldSpace = false;
        GameObject* tip = s.createObject("Tip", &o->transform());
        auto* fx = o->addComponent<LaserRayFX>();
        fx->laserTipParticle = tip->addComponent<ParticleSystem>();
        fx->laserTipParticle->maxParticles = 16;
        fx->animationTime = 1;
        fx->onAnimationEnd = OnAnimationEnd::Hide;
        fx->damageInterval = 0.2f;
        fx->hitTemplate = {"Burn", [](Scene& sc) { return puff(sc, "Burn", true); }};
        return o;
      }};
  return ray;
}

void zoneLayers() {
  for (int layer = 0; layer < Physics::kLayerCount; ++layer)
    Physics::ignoreLayerCollision(Physics::IgnoreRaycastLayer, layer, layer != kPlayerLayer);
}

void cityBlock(Scene& s) {
  GameObject* ground = s.createObject("ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>(Vector3(1000, 1, 1000));
  for (int i = 0; i < 40; ++i) {
    GameObject* house = s.createObject("house");
    const float angle = static_cast<float>(i) * 0.157f;
    const float r = 30 + static_cast<float>(i % 4) * 6;
    house->transform().setPosition({r * std::cos(angle), 4, r * std::sin(angle)});
    house->addComponent<BoxCollider>(Vector3(5, 8, 5));
  }
}

GameObject* makePlayer(Scene& s) {
  GameObject* p = s.createObject("robot");
  p->setTag("Player");
  p->setLayer(kPlayerLayer);
  p->transform().setPosition({kCircleRadius, 1, 0});
  p->addComponent<BoxCollider>(Vector3(1.5f, 2, 3));
  auto* body = p->addComponent<Rigidbody>();
  body->setKinematic(true);
  p->addComponent<PlayerHull>();
  return p;
}

Vector3 playerAt(double time) {
  const float a = static_cast<float>(time) * kCircleSpeed;
  return {kCircleRadius * std::cos(a), 1, kCircleRadius * std::sin(a)};
}

GameObject* child(Scene& s, const char* name, GameObject& parent, const Vector3& at) {
  GameObject* o = s.createObject(name, &parent.transform());
  o->transform().setLocalPosition(at);
  return o;
}

void arm(Scene& s, GameObject& body, GameObject& muzzleParent, Kind kind) {
  WeaponAI* weapon = nullptr;
  switch (kind) {
    case Kind::Hover: {
      auto* launcher = body.addComponent<ProjectileWeaponAI>();
      launcher->projectile = rocketTemplate();
      for (float side : {-0.5f, 0.5f})
        launcher->spawnPositions.push_back(
            &child(s, "Tube", muzzleParent, {side, 0.3f, 1})->transform());
      launcher->muzzle = child(s, "Flash", muzzleParent, {0, 0.3f, 1});
      launcher->muzzle->addComponent<ParticleSystem>()->looping = false;
      launcher->muzzle->setActive(false);
      weapon = launcher;
      break;
    }
    case Kind::Wheeled:
    case Kind::Walker: {
      auto* gatling = body.addComponent<GatlingWeaponAI>();
      gatling->cooldown = 0.5f;
      gatling->hitParticles = sparkTemplate();
      gatling->fireLight = child(s, "FireLight", muzzleParent, {0, 0.2f, 1})->addComponent<Light>();
      GameObject* muzzle = child(s, "Muzzle", muzzleParent, {0, 0.2f, 1});
      muzzle->addComponent<ParticleSystem>()->maxParticles = 16;
      child(s, "Shells", *muzzle, {0, 0, 0})->addComponent<ParticleSystem>()->maxParticles = 16;
      muzzle->setActive(false);
      for (float x : {-0.15f, -0.05f, 0.05f, 0.15f}) {
        GameObject* barrel = child(s, "Barrel", muzzleParent, {x, 0.2f, 1});
        GunBarrel b{&barrel->transform(), nullptr, nullptr, {}};
        if (x < 0) b.muzzle = muzzle->getComponent<ParticleSystem>();
        gatling->barrels.push_back(b);
      }
      weapon = gatling;
      break;
    }
    case Kind::Turret: {
      auto* laser = body.addComponent<LaserWeaponAI>();
      laser->cooldown = 0.5f;
      laser->laserTemplate = laserTemplate();
      laser->laserTransforms.push_back(
          &child(s, "LaserEye", muzzleParent, {0, 0, 0.8f})->transform());
      weapon = laser;
      break;
    }
  }
  weapon->_rangeMax = kWeaponRange;
  weapon->_animator = body.getComponent<Animator>();
}

// A droid as the game assembles one. Without `logic`, only its bodies and zones.
GameObject* droidBody(Scene& s, const Vector3& at, Kind kind, bool logic) {
  GameObject* body = s.createObject("droid");
  body->transform().setPosition(at);
  body->addComponent<BoxCollider>(Vector3(1.5f));
  auto* rigid = body->addComponent<Rigidbody>();
  rigid->setKinematic(kind == Kind::Turret);
  rigid->setUseGravity(kind != Kind::Hover);
  rigid->setConstraints(Rigidbody::FreezeRotationX | Rigidbody::FreezeRotationZ);
  rigid->setSleepingAllowed(false);

  GameObject* aiObject = s.createObject("ai", &body->transform());
  aiObject->setLayer(Physics::IgnoreRaycastLayer);
  aiObject->addComponent<SphereCollider>(kDetectionRadius)->setTrigger(true);
  GameObject* activatorObject = s.createObject("activator", &body->transform());
  activatorObject->setLayer(Physics::IgnoreRaycastLayer);
  activatorObject->addComponent<SphereCollider>(kActiveRadius)->setTrigger(true);
  GameObject* eye = child(s, "eye", *body, {0, 0.5f, 0.8f});
  GameObject* head = kind == Kind::Turret ? child(s, "head", *body, {0, 0.5f, 0}) : nullptr;
  if (!logic) return body;

  body->addComponent<Animator>(powerMachine());
  auto* sight = body->addComponent<AISight>();
  sight->sight = eye;
  arm(s, *body, head ? *head : *body, kind);
  auto* ai = aiObject->addComponent<AI>();
  ai->activator = activatorObject->addComponent<AIActivator>();
  activatorObject->setActive(false);
  GameObject* attackObject = s.createObject("attack", &body->transform());
  GameObject* restObject = s.createObject("rest", &body->transform());
  switch (kind) {
    case Kind::Hover:
      body->addComponent<HoverMovementMotor>();
      ai->behaviourOnSpotted = attackObject->addComponent<HoverAttackMoveController>();
      ai->behaviourOnLostTrack = restObject->addComponent<ReturnMoveController>();
      break;
    case Kind::Wheeled: {
      body->addComponent<WheelerMovementMotor>();
      auto* chase = attackObject->addComponent<WheelerAttackMoveController>();
      chase->targetDistanceMin = kWheeledStandOff[0];  // stands off at gatling range
      chase->targetDistanceMax = kWheeledStandOff[1];
      ai->behaviourOnSpotted = chase;
      ai->behaviourOnLostTrack = restObject->addComponent<ReturnMoveController>();
      break;
    }
    case Kind::Walker: {
      body->addComponent<WalkerMovementMotor>();
      auto* chase = attackObject->addComponent<WalkerAttackMoveController>();
      chase->targetDistanceMin = kWalkerStandOff[0];
      chase->targetDistanceMax = kWalkerStandOff[1];
      ai->behaviourOnSpotted = chase;
      ai->behaviourOnLostTrack = restObject->addComponent<ReturnMoveController>();
      break;
    }
    case Kind::Turret: {
      auto* aim = attackObject->addComponent<StaticAttackController>();
      aim->head = head;
      aim->rotationSpeed = 4;
      ai->behaviourOnSpotted = aim;
      auto* rest = restObject->addComponent<StaticReturnController>();
      rest->head = head;
      ai->behaviourOnLostTrack = rest;
      break;
    }
  }
  return body;
}

// 100 droids on rings inside the buildings, all within reach of the circling player.
Vector3 awakePosition(int i) {
  const float a = static_cast<float>(i) * (2 * math::kPi / kAwakeDroids);
  const float r = 6 + static_cast<float>(i % 5) * 3;
  return {r * std::cos(a), kindOf(i) == Kind::Hover ? 2.0f : 0.75f, r * std::sin(a)};
}

// 1,000 droids on a grid far beyond the activation zones' reach of the circle.
Vector3 dormantPosition(int i) {
  const int side = 40;
  const float x = static_cast<float>(i % side - side / 2) * 8;
  const float z = 200 + static_cast<float>(i / side) * 8;
  return {x, 0.75f, z};
}

struct Block {
  Runtime runtime;
  GameObject* player = nullptr;
  std::vector<GameObject*> droids;

  Block(int count, Vector3 (*placement)(int), bool logic) {
    zoneLayers();
    runtime.engine().replaceActiveScene("block", 0, [&](Scene& s) {
      cityBlock(s);
      player = makePlayer(s);
      for (int i = 0; i < count; ++i)
        droids.push_back(droidBody(s, placement(i), kindOf(i), logic));
    });
    frames(kWarmUpFrames);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() {
    for (int layer = 0; layer < Physics::kLayerCount; ++layer)
      Physics::ignoreLayerCollision(Physics::IgnoreRaycastLayer, layer, false);
  }
  void frame() {
    player->transform().setPosition(playerAt(Time::time));
    runtime.frame(kDt);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

// The thread's processor time, in seconds: on a busy machine the time it waited for a core
// does not count against the droids.
double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double seconds(double since) { return cpuNow() - since; }

// Seconds per frame: the quickest of `chunks` runs of `frames` frames (the least disturbed).
double timeFrames(Block& block, int chunks, int frames) {
  double best = 1e9;
  for (int c = 0; c < chunks; ++c) {
    const double start = cpuNow();
    block.frames(frames);
    best = std::min(best, seconds(start) / frames);
  }
  return best;
}

void BM_DroidsDormant(benchmark::State& state) {
  // The two worlds in turn, three times each, so that a busy spell on the machine does not
  // fall on one of them only; the quickest run of each counts.
  constexpr int kRounds = 3;
  double without = 1e9, with = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    {
      Block empty(0, dormantPosition, true);
      without = std::min(without, timeFrames(empty, 4, 125));
    }
    Block sleeping(kDormantDroids, dormantPosition, true);
    for (GameObject* d : sleeping.droids) {
      if (d->activeInHierarchy()) {
        state.SkipWithError("droids far away are awake");
        return;
      }
    }
    with = std::min(with, timeFrames(sleeping, 4, 125));
    if (round + 1 < kRounds) continue;
    const uint64_t allocationsBefore = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
      sleeping.frame();
      ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) /
        static_cast<double>(frames);
  }
  state.counters["without_us"] = without * 1e6;
  state.counters["with_us"] = with * 1e6;
  state.counters["ratio"] = with / without;
}
BENCHMARK(BM_DroidsDormant)->Unit(benchmark::kMicrosecond)->Iterations(1000);

double rawSecondsPerFrame = 0;  // BM_DroidsRaw's, for BM_Droids's ratio

// The plain loop's stand-in for a launched rocket: a contact sphere flying at the player.
struct RawRocket {
  Vector3 at{0};
  float flown = 0;
  int framesLeft = 0;
};

void BM_DroidsRaw(benchmark::State& state) {
  Block block(kAwakeDroids, awakePosition, false);
  std::vector<Rigidbody*> bodies;
  for (GameObject* d : block.droids) bodies.push_back(d->getComponent<Rigidbody>());
  std::vector<RawRocket> rockets(bodies.size());
  std::vector<char> standing(bodies.size(), 0);
  std::vector<Collider*> touching;
  touching.reserve(32);
  int64_t seen = 0, frame = 0;

  // Per droid and frame, what its behaviour, weapon and motor ask of the physics world.
  const auto step = [&] {
    const Vector3 target = block.player->transform().position();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Transform& pose = block.droids[i]->transform();
      const Vector3 eye = pose.transformPoint({0, 0.5f, 0.8f});
      const Vector3 toPlayer = target - eye;
      const float length = math::magnitude(toPlayer);
      const Vector3 aim = length > 0 ? toPlayer / length : vec::forward;
      const Vector3 flat(toPlayer.x, 0, toPlayer.z);
      const float distance = math::magnitude(flat);
      const int64_t beat = frame + static_cast<int64_t>(i);  // staggered, as the droids fire
      RaycastHit hit;
      switch (kindOf(static_cast<int>(i))) {
        case Kind::Turret:  // a laser's ray for a third of the time while in range
          if (length < kWeaponRange && beat % 90 < 30)
            Physics::raycast(eye, aim, hit, Physics::kInfinity, Physics::DefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore);
          continue;  // it does not move
        case Kind::Hover: {
          // The motor's ground ray each physics step; a rocket every two seconds in range, its
          // contact sphere tested after its first unit of flight until it meets something.
          if (beat % 6 != 5) Physics::raycast(pose.position(), vec::down, 1.2f);  // 50 steps/s
          RawRocket& r = rockets[i];
          if (r.framesLeft == 0 && length < kWeaponRange && beat % 120 == 0) {
            r.at = eye;
            r.flown = 0;
            r.framesLeft = 120;
          }
          if (r.framesLeft > 0) {
            --r.framesLeft;
            r.at += math::normalized(target - r.at) * (14 * kDt);
            r.flown += 14 * kDt;
            if (r.flown >= 1) {
              Physics::overlapSphere(r.at, 0.5f, touching, Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore);
              if (!touching.empty()) r.framesLeft = 0;
              touching.clear();
            }
          }
          break;
        }
        default: {  // wheeled and walker: a sight ray while closing in, volleys once there
          const float* standOff =
              kindOf(static_cast<int>(i)) == Kind::Wheeled ? kWheeledStandOff : kWalkerStandOff;
          // Standing from the nearer distance until beyond the farther, as the behaviours do.
          standing[i] = distance < standOff[0] || (standing[i] && distance <= standOff[1]);
          if (!standing[i]) {
            if (math::angle(pose.forward(), toPlayer) < 55 &&  // the eye's cone first
                Physics::raycast(eye, aim, hit, length, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore))
              seen += hit.collider && &hit.collider->gameObject() == block.player ? 1 : 0;
          } else if (beat % 60 == 0) {  // a volley a second
            for (int b = 0; b < 4; ++b)
              Physics::raycast(eye, aim, hit, kWeaponRange, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore);
          }
          break;
        }
      }
      // As the behaviours do: close in at full speed, stand once there (a hover just short of
      // the player).
      const float stop = kindOf(static_cast<int>(i)) == Kind::Hover     ? 0.5f
                         : kindOf(static_cast<int>(i)) == Kind::Wheeled ? kWheeledStandOff[0]
                                                                        : kWalkerStandOff[0];
      const Vector3 wanted = distance > stop && !standing[i] ? flat / distance * 5.0f : vec::zero;
      bodies[i]->addForce((wanted - bodies[i]->velocity()) * 2.0f, ForceMode::Acceleration);
      bodies[i]->setAngularVelocity(
          {0, math::signedAngle(pose.forward(), flat, vec::up) * 3.0f * math::kDeg2Rad, 0});
    }
    block.frame();
    ++frame;
  };
  for (int i = 0; i < kFightWarmUpFrames; ++i) step();

  const uint64_t allocationsBefore = bench::allocationCount();
  int64_t frames = 0;
  const double start = cpuNow();
  for (auto _ : state) {
    step();
    ++frames;
  }
  rawSecondsPerFrame = seconds(start) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) /
      static_cast<double>(frames);
  state.counters["us_per_droid_frame"] = rawSecondsPerFrame * 1e6 / kAwakeDroids;
  state.counters["seen_per_frame"] = static_cast<double>(seen) / static_cast<double>(frame);
}
BENCHMARK(BM_DroidsRaw)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_Droids(benchmark::State& state) {
  Block block(kAwakeDroids, awakePosition, true);
  std::vector<AI*> brains;
  for (GameObject* d : block.droids) brains.push_back(d->getComponentInChildren<AI>());
  // Every droid has the player in its sights from the start. In the crowd some lose it behind
  // the others and head home; as the player meets their detection zones again now and then,
  // they spot it again: here every second.
  int64_t frame = 0;
  const auto fight = [&] {
    if (frame++ % 60 == 0)
      for (AI* ai : brains)
        if (!ai->IsAttacking()) ai->OnSpotted();
    block.frame();
  };
  for (int i = 0; i < kFightWarmUpFrames; ++i) fight();
  auto* hull = block.player->getComponent<PlayerHull>();
  const double takenBefore = hull->taken;

  const uint64_t allocationsBefore = bench::allocationCount();
  int64_t frames = 0;
  const double start = cpuNow();
  for (auto _ : state) {
    fight();
    ++frames;
  }
  const double perFrame = seconds(start) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) /
      static_cast<double>(frames);
  state.counters["us_per_droid_frame"] = perFrame * 1e6 / kAwakeDroids;
  if (rawSecondsPerFrame > 0) state.counters["ratio_to_raw"] = perFrame / rawSecondsPerFrame;
  state.counters["attacking"] = static_cast<double>(
      std::count_if(brains.begin(), brains.end(), [](AI* ai) { return ai->IsAttacking(); }));
  state.counters["ready"] = static_cast<double>(
      std::count_if(brains.begin(), brains.end(), [](AI* ai) { return ai->IsReady(); }));
  state.counters["damage_per_frame"] = (hull->taken - takenBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_Droids)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
