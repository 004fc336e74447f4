// A frame of a fire fight: 20 auto-firing turrets tracking a player who circles among them, 4
// spawners held at their cap, 200 bullets and 50 timed explosive projectiles in flight over a
// dozen enemy cars, with logic and physics. Frames that make no copy measure the steady state
// (allocs_per_frame); the copies made by firing, the turrets' salvoes and the top-ups of bullets
// and projectiles, are counted apart (allocs_per_shot).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "packages/weaponsystem/WeaponLauncher.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"
#include "weapons/Bullet.h"
#include "weapons/Damage.h"
#include "weapons/Damage1.h"
#include "weapons/DamageManager.h"
#include "weapons/EnemyShoot1.h"
#include "weapons/Spawner.h"

namespace {

using platform::GameObject;
using platform::Rigidbody;
using platform::Vector3;

constexpr float kDt = 1.0f / 60;
constexpr int kTurrets = 20;
constexpr int kSpawners = 4;
constexpr int kCars = 12;  // the spawners' shared cap: they count every "Enemy" in the scene
constexpr size_t kBullets = 200;
constexpr size_t kProjectiles = 50;
// At 60 frames a second this is a top-up every half second, so between top-ups the numbers in
// flight can sink below kBullets and kProjectiles.
constexpr int kTopUpEvery = 30;  // frames between top-ups of bullets and projectiles

// Builds the scene, refills what is in flight and undoes the damage between frames. The shot
// templates capture this, and each turret's launcher is given turretShot, so the object must stay
// at one address for as long as they may be called. build() has to run before movePlayer(), heal()
// or topUp(), which use the pointers it fills in.
struct CombatScene {
  GameObject* player = nullptr;
  DamageManager* playerHealth = nullptr;
  std::vector<DamageManager*> cars;
  std::vector<platform::Ref<GameObject>> bullets, projectiles;
  // Raised by the shell, bullet and rocket builders but not by carTemplate, so a car made by a
  // spawner would not count as a shot.
  int64_t copies = 0;  // template copies made by firing

  platform::Template carTemplate, turretShot, bullet, projectile;

  CombatScene() {
    carTemplate = {"Enemy car",
                   [](platform::Scene& s) {
                     GameObject* car = s.createObject("Enemy car");
                     car->setTag("Enemy");
                     car->addComponent<platform::BoxCollider>(Vector3(2, 1, 4));
                     car->addComponent<Rigidbody>()->setMass(500);
                     car->addComponent<DamageManager>();
                     return car;
                   },
                   "Enemy"};
    turretShot = {"Shell", [this](platform::Scene& s) {
                    ++copies;
                    GameObject* shell = s.createObject("Shell");
                    shell->addComponent<platform::SphereCollider>(0.2f);
                    shell->addComponent<Rigidbody>()->setUseGravity(false);
                    auto* payload = shell->addComponent<Damage1>();
                    payload->Damage = 1;
                    payload->HitedActive = true;
                    payload->Explosive = true;
                    payload->ExplosionRadius = 3;
                    payload->ExplosionForce = 2000;
                    return shell;
                  }};
    bullet = {"Bullet", [this](platform::Scene& s) {
                ++copies;
                GameObject* b = s.createObject("Bullet");
                b->addComponent<Bullet>();
                return b;
              }};
    projectile = {"Rocket", [this](platform::Scene& s) {
                    ++copies;
                    GameObject* rocket = s.createObject("Rocket");
                    rocket->addComponent<platform::SphereCollider>(0.25f);
                    rocket->addComponent<Rigidbody>()->setUseGravity(false);
                    auto* payload = rocket->addComponent<Damage>();
                    payload->Damage = 1;
                    payload->TimeActive = 1;
                    payload->Explosive = true;
                    payload->ExplosionRadius = 4;
                    payload->ExplosionForce = 2000;
                    return rocket;
                  }};
  }

  void build(platform::Scene& s) {
    GameObject* ground = s.createObject("Ground");
    // The box is 1 thick, so a centre at -0.5 puts its top at y = 0, the height the cars and the
    // player stand on.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<platform::BoxCollider>(Vector3(200, 1, 200));

    player = s.createObject("robot");
    player->setTag("Player");
    // The same point movePlayer() gives for time 0, so the first step does not make the player
    // jump.
    player->transform().setPosition({10, 1, 0});
    player->addComponent<platform::BoxCollider>(Vector3(1, 2, 1));
    player->addComponent<Rigidbody>()->setKinematic(true);
    playerHealth = player->addComponent<DamageManager>();

    for (int i = 0; i < kTurrets; ++i) {
      // Spreads the turrets evenly round a circle of radius 25: for i = 5 the angle is a quarter
      // turn, which gives about (0, 3, 25).
      const float a = static_cast<float>(i) * 6.2831853f / kTurrets;
      GameObject* turret = s.createObject("Turret");
      turret->transform().setPosition({25 * std::cos(a), 3, 25 * std::sin(a)});
      turret->addComponent<EnemyShoot1>()->Target[0] = player;
      auto* gun = turret->addComponent<packages::WeaponLauncher>();
      gun->autoFire = true;
      gun->fireRate = 0.5f;
      gun->muzzleSpeed = 40;
      gun->projectile = turretShot;
      // Runs for each shot the launcher reports, and passes over other kinds of shot and a null
      // copy. The copy is expected to carry a Damage1, which turretShot adds; another projectile
      // template would need one too, as the pointer is not checked.
      gun->onShot = [turret](packages::WeaponLauncher&, packages::WeaponLauncher::Shot shot,
                             GameObject* copy) {
        if (shot != packages::WeaponLauncher::Shot::Projectile || !copy) return;
        copy->getComponent<Damage1>()->Owner = turret;
        copy->destroy(3);  // a miss goes after 3 s
      };
    }
    for (int i = 0; i < kCars; ++i) {
      const float a = static_cast<float>(i) * 6.2831853f / kCars;
      GameObject* car = carTemplate.build(s);
      car->transform().setPosition({15 * std::cos(a), 0.5f, 15 * std::sin(a)});
      // Raw pointers, read by heal() on every step and by topUp() for aiming, so these cars must
      // outlive the run. Restoring their HP each step is what they rely on for that.
      cars.push_back(car->getComponent<DamageManager>());
    }
    for (int i = 0; i < kSpawners; ++i) {
      GameObject* o = s.createObject("Spawner");
      // One spawner per corner: i = 0 to 3 give (-40, 40), (-40, -40), (40, 40) and (40, -40) in x
      // and z.
      o->transform().setPosition({i < 2 ? -40.0f : 40.0f, 0, i % 2 ? -40.0f : 40.0f});
      auto* spawner = o->addComponent<Spawner>();
      spawner->ObjectSpawn = carTemplate;
      spawner->ObjectCount = kCars;
      spawner->TimeSpawn = 1;
      spawner->Radiun = 10;
    }
  }

  // Keeps bullets and projectiles in flight at their counts: copies made by firing.
  void topUp() {
    // Dead entries must go first, since the loop goes by the list's size: with 30 of 200 bullets
    // gone, pruning leaves 170 and the loop makes 30.
    prune(bullets);
    while (bullets.size() < kBullets) {
      const Vector3 at(platform::Random::range(-30.0f, 30.0f), 2,
                       platform::Random::range(-30.0f, 30.0f));
      bullets.emplace_back(platform::instantiate(
          bullet, at, platform::math::euler(0, platform::Random::range(0.0f, 360.0f), 0)));
    }
    prune(projectiles);
    while (projectiles.size() < kProjectiles) {
      // The index must stay within 0 to 11, so this needs the integer range to leave out its upper
      // bound.
      const DamageManager* car = cars[static_cast<size_t>(platform::Random::range(0, kCars))];
      const Vector3 aim = car->gameObject().transform().position();
      // The rocket starts 3 above its target, so aim - at is never zero and can be normalized.
      // With a sideways offset of (4, 0) the distance is 5 and the velocity becomes (-8, -6, 0), a
      // speed of 10.
      const Vector3 at = aim + Vector3(platform::Random::range(-8.0f, 8.0f), 3,
                                       platform::Random::range(-8.0f, 8.0f));
      GameObject* rocket = platform::instantiate(projectile, at, platform::math::identity());
      rocket->getComponent<Rigidbody>()->setVelocity(platform::math::normalized(aim - at) * 10.0f);
      projectiles.emplace_back(rocket);
    }
  }

  // The harness keeps everyone alive, so that no kill or spawn breaks the steady state.
  void heal() {
    // Adds what was lost since the last call, then refills: an HP of 4997 adds 3. The first call
    // also adds any gap between the component's starting HP and 5000.
    playerHits += 5000 - playerHealth->HP;
    playerHealth->HP = 5000;
    for (DamageManager* car : cars) {
      carHits += 100 - car->HP;
      car->HP = 100;
    }
  }
  int64_t playerHits = 0, carHits = 0;  // hit points taken, as a check that the fight is on

  // Half a radian per second on a circle of radius 10, so one lap takes about 12.6 s and stays
  // inside the rings of cars (15) and turrets (25).
  void movePlayer(double time) {
    const auto a = static_cast<float>(time * 0.5);
    player->transform().setPosition({10 * std::cos(a), 1, 10 * std::sin(a)});
  }

  // Erasing keeps the vector's capacity, so refilling up to the reserved count does not allocate
  // for the list itself.
  static void prune(std::vector<platform::Ref<GameObject>>& list) {
    std::erase_if(list, [](const platform::Ref<GameObject>& r) { return !r.alive(); });
  }
};

void BM_CombatFrame(benchmark::State& state) {
  platform::Runtime runtime;
  platform::Engine& engine = runtime.engine();
  // Seeded before anything is drawn, so that the sequence behind topUp()'s positions and angles
  // starts from the same point in each run.
  platform::Random::seed(11);
  CombatScene combat;
  combat.bullets.reserve(kBullets);
  combat.projectiles.reserve(kProjectiles);
  engine.replaceActiveScene("combat", 0, [&](platform::Scene& s) { combat.build(s); });
  double time = 0;
  // heal() comes before the frame, so each frame starts with full HP and its damage is tallied by
  // the next step.
  auto step = [&] {
    time += kDt;
    combat.movePlayer(time);
    combat.heal();
    engine.frame(kDt);
  };
  // Warm-up: long enough for every pool, list and buffer to reach its working size.
  for (int i = 0; i < 600; ++i) {
    // The first pass fills both lists from empty, making 250 copies; 600 frames are 10 simulated
    // seconds with 20 top-ups.
    if (i % kTopUpEvery == 0) combat.topUp();
    step();
  }

  uint64_t frameAllocs = 0, shotAllocs = 0;
  int64_t quietFrames = 0, frames = 0;
  const int64_t copiesBefore = combat.copies;
  // Drops the hits tallied in warm-up, along with the first heal()'s difference from the starting
  // HP.
  combat.playerHits = combat.carHits = 0;
  for (auto _ : state) {
    if (frames % kTopUpEvery == 0) {
      // Making the copies is kept out of the frame time, while their allocations still go to the
      // shots.
      state.PauseTiming();
      const uint64_t before = bench::allocationCount();
      combat.topUp();
      shotAllocs += bench::allocationCount() - before;
      state.ResumeTiming();
    }
    // Read after the top-up, so only copies made inside step() mark the frame as one with shots; a
    // frame that follows a top-up can still be quiet.
    const int64_t copies = combat.copies;
    const uint64_t before = bench::allocationCount();
    step();
    const uint64_t made = bench::allocationCount() - before;
    if (combat.copies == copies) {
      frameAllocs += made;
      ++quietFrames;
    } else {
      // The whole frame's allocations are charged to the shots, even those that have nothing to do
      // with copying, so that the quiet average stays free of firing.
      shotAllocs += made;
    }
    ++frames;
  }
  // Turret shells and top-up copies together, matching the two places that add to shotAllocs.
  const int64_t shots = combat.copies - copiesBefore;
  state.counters["allocs_per_frame"] =
      quietFrames ? static_cast<double>(frameAllocs) / static_cast<double>(quietFrames) : 0;
  state.counters["allocs_per_shot"] =
      shots ? static_cast<double>(shotAllocs) / static_cast<double>(shots) : 0;
  state.counters["shots"] = static_cast<double>(shots);
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["player_hits"] = static_cast<double>(combat.playerHits);
  state.counters["car_hits"] = static_cast<double>(combat.carHits);
}
BENCHMARK(BM_CombatFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
