// The four droid weapons: a gatling's volley, the launcher's spawn positions in turn, melee blows
// at their interval, and a laser's cycle, blows and impact effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "droids/projectiles/ParticleSystemController.h"
#include "droids/projectiles/Projectile.h"
#include "droids/weapons/GatlingWeaponAI.h"
#include "droids/weapons/LaserRayFX.h"
#include "droids/weapons/LaserWeaponAI.h"
#include "droids/weapons/MeleeWeaponAI.h"
#include "droids/weapons/ProjectileWeaponAI.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/droids/weapons/WeaponRig.h"

namespace droidtest {
namespace {

namespace math = platform::math;
using platform::GameObject;
using platform::Scene;
using platform::Time;
using platform::Vector3;
using platform::test::RuntimeFixture;

// The weapons are fired frame by frame and judged by what they leave in the scene: blows recorded
// by a HealthProbe, active copies in a pool, a light's intensity or the end point of a line. They
// are configured inside the build callback, because pools, shell particles and rays are created
// from that configuration and are already there when build returns. Gatling impacts and launcher
// shots come from pools and are found by looking for active copies, whereas a laser keeps its rays
// attached and switches them on and off. Since weapons act once per frame, the timing checks leave
// room for one or more frames of 0.02 s.
int activeCopies(const SmallObjectPool& pool) {
  int n = 0;
  // An entry reads as null once its object is gone, so it is tested before it is asked for its
  // state and does not count.
  for (const auto& copy : pool.pool) n += copy && copy->activeSelf() ? 1 : 0;
  return n;
}

TEST(GatlingWeaponAI, EveryBarrelHitsOncePerVolleyAndLeavesAnImpactWithOrWithoutAHealth) {
  for (bool withHealth : {true, false}) {
    RuntimeFixture world;
    GatlingWeaponAI* gatling = nullptr;
    GameObject* box = nullptr;
    platform::Light* flash = nullptr;
    GameObject* muzzle = nullptr;
    world.build([&](Scene& s) {
      box = target(s, {0, 0, 10}, withHealth);
      GameObject* droid = RuntimeFixture::object(s, "Droid", {0, 0, 0});
      gatling = droid->addComponent<GatlingWeaponAI>();
      flash = droid->addComponent<platform::Light>();
      gatling->fireLight = flash;
      gatling->hitParticles = {"Spark", [](Scene& sc) { return sc.createObject("Spark"); }};
      // The target box spans x from -1 to 1, so all four barrels, at most 0.3 off centre, hit its
      // front face at z = 10 - 1 = 9.
      for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        GameObject* barrel = s.createObject("Barrel", &droid->transform());
        barrel->transform().setLocalPosition({x, 0, 0.5f});
        gatling->barrels.push_back(GunBarrel{&barrel->transform(), nullptr, nullptr, {}});
      }
      muzzle = s.createObject("Muzzle", &droid->transform());
      muzzle->addComponent<platform::ParticleSystem>();
      s.createObject("Shells", &muzzle->transform())->addComponent<platform::ParticleSystem>();
      // Starting inactive lets the later check prove that the volley itself switched the muzzle
      // on.
      muzzle->setActive(false);
      gatling->barrels[0].muzzle = muzzle->getComponent<platform::ParticleSystem>();
    });
    // The two are the muzzle's own particle system and the one on its Shells child. They are found
    // although the muzzle is inactive.
    ASSERT_EQ(gatling->barrels[0].shellsSubParticles.size(), 2u) << "found under the muzzle";
    ASSERT_EQ(gatling->hits.size(), 20);

    gatling->Fire();
    world.frames(2);  // the volley goes 0.02 s after the trigger
    // The brightness is not pinned to one value; anything from 2 to 4 passes.
    EXPECT_GE(flash->intensity, 2);
    EXPECT_LE(flash->intensity, 4);
    EXPECT_TRUE(muzzle->activeSelf());
    EXPECT_FALSE(gatling->isFiring());
    // Fire was called once, so the four active copies out of twenty are one impact per barrel.
    EXPECT_EQ(activeCopies(gatling->hits), 4);
    for (const auto& copy : gatling->hits.pool) {
      if (!copy->activeSelf()) continue;
      EXPECT_NEAR(copy->transform().position().z, 9, 0.01f);
      EXPECT_NEAR(copy->transform().forward().z, -1, 1e-3f);  // faces back along the hit normal
    }
    if (withHealth) {
      auto* health = box->getComponent<HealthProbe>();
      // Four barrels at one point of damage each take the health from 100 to 96.
      EXPECT_EQ(health->hp, 96);
      ASSERT_EQ(health->blows.size(), 4u);
      for (const Blow& b : health->blows) {
        EXPECT_EQ(b.damage.type, DamageType::Bullet);
        EXPECT_EQ(b.damage.amount, 1);
        EXPECT_EQ(b.damage.direction, Vector3(0, 0, 1));
      }
    }
    world.frames(6);
    EXPECT_EQ(flash->intensity, 0) << "the flash lasts a tenth of a second";
  }
}

TEST(ProjectileWeaponAI, UsesItsSpawnPositionsInTurnAndLaunchesEachShotAfterTheFlash) {
  RuntimeFixture world;
  ProjectileWeaponAI* launcher = nullptr;
  GameObject* muzzle = nullptr;
  world.build([&](Scene& s) {
    GameObject* droid = RuntimeFixture::object(s, "Droid", {0, 0, 0});
    droid->transform().setEulerAngles({0, 90, 0});
    launcher = droid->addComponent<ProjectileWeaponAI>();
    launcher->cooldown = 0.5f;
    for (float x : {-1.0f, 0.0f, 1.0f}) {
      // The tubes are not children of the droid, so its yaw of 90 degrees neither moves nor turns
      // them. A launch along +X can therefore come only from the weapon's aim, not from the tube.
      GameObject* tube = RuntimeFixture::object(s, "Tube", {x, 2, 0});
      launcher->spawnPositions.push_back(&tube->transform());
    }
    muzzle = s.createObject("Flash");
    muzzle->setActive(false);
    launcher->muzzle = muzzle;
    launcher->projectile = {"Bolt", [](Scene& sc) {
                              GameObject* o = sc.createObject("Bolt");
                              auto* shot = o->addComponent<Projectile>();
                              shot->speed = 0;  // stays where it was launched
                              shot->lifeTime = 0.05f;
                              return o;
                            }};
  });
  ASSERT_EQ(launcher->projectiles.size(), 10);

  struct Launch {
    double time;
    float x;
    Vector3 forward;
  };
  std::vector<Launch> launches;
  std::vector<std::pair<double, float>> flashes;  // cycle start, muzzle x
  // Holds the spawn time last recorded for each pooled projectile. A copy that stays active over
  // several frames counts as one launch, while a reused copy with a new spawn time counts again.
  std::map<const Projectile*, double> seen;
  double lastStart = launcher->_lastFireTime;
  // With a 0.5 s cooldown, cycles start near 0, 0.5, 1.0, 1.5 and 2.0 s, and each shot follows 0.3
  // s later. Four launches fit into 2.1 s, and the last flash may still be waiting for its shot,
  // so there can be more flashes than launches.
  while (Time::time < 2.1) {
    launcher->Fire();
    if (launcher->_lastFireTime != lastStart) {
      lastStart = launcher->_lastFireTime;
      // Fire itself moves the muzzle to the spawn position in use, so its x is read before the
      // next frame runs.
      flashes.emplace_back(lastStart, muzzle->transform().position().x);
      EXPECT_TRUE(muzzle->activeSelf());
    }
    world.frames(1);
    for (const auto& copy : launcher->projectiles.pool) {
      auto* shot = copy->getComponent<Projectile>();
      // Looking up an unknown projectile inserts a time of 0. That cannot hide a launch, because
      // the first shot leaves only at about 0.3 s.
      if (!copy->activeSelf() || seen[shot] == shot->spawnTime) continue;
      seen[shot] = shot->spawnTime;
      launches.push_back(
          {shot->spawnTime, copy->transform().position().x, copy->transform().forward()});
    }
  }
  ASSERT_GE(launches.size(), 4u);
  ASSERT_GE(flashes.size(), launches.size());
  // The fourth shot wraps around to the first tube.
  const float order[] = {-1, 0, 1, -1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(launches[i].x, order[i]) << "launch " << i;
    EXPECT_FLOAT_EQ(flashes[i].second, order[i]) << "flash " << i;
    EXPECT_NEAR(launches[i].time - flashes[i].first, 0.3, RuntimeFixture::kDt + 1e-6);
    EXPECT_NEAR(launches[i].forward.x, 1, 1e-4f) << "along the weapon's aim";
  }
}

TEST(ProjectileWeaponAI, WithoutSpawnPositionsNeverFiresAndAnEmptyPoolSkipsTheShot) {
  for (bool positions : {false, true}) {
    RuntimeFixture world;
    ProjectileWeaponAI* launcher = nullptr;
    world.build([&](Scene& s) {
      GameObject* droid = RuntimeFixture::object(s, "Droid", {0, 0, 0});
      launcher = droid->addComponent<ProjectileWeaponAI>();  // no projectile template
      if (positions) launcher->spawnPositions = {&droid->transform()};
    });
    EXPECT_EQ(launcher->projectiles.Get(), nullptr);
    launcher->Fire();
    // Without positions Fire gives up before it records a time, so the initial -2 remains. With
    // one it starts a cycle at time 0, although the pool has nothing to launch.
    EXPECT_EQ(launcher->_lastFireTime, positions ? 0 : -2);
    // Twenty frames are 0.4 s, past the 0.3 s wait at whose end the missing projectile is noticed.
    world.frames(20);
    EXPECT_FALSE(launcher->isFiring()) << "the cycle ends without a projectile";
  }
}

TEST(MeleeWeaponAI, BlowsComeEveryIntervalInRangeAndAtOnceOnComingBack) {
  RuntimeFixture world;
  MeleeWeaponAI* melee = nullptr;
  GameObject* player = nullptr;
  HealthProbe* health = nullptr;
  world.build([&](Scene& s) {
    melee = RuntimeFixture::object(s, "Droid", {0, 0, 0})->addComponent<MeleeWeaponAI>();
    melee->_rangeMax = 2;
    melee->damage = 5;
    melee->damageInterval = 1;
    player = RuntimeFixture::object(s, "robot", {0, 0, 10});
    // The health sits on a child of the player, so the weapon has to search below the transform it
    // is given.
    health = s.createObject("Hull", &player->transform())->addComponent<HealthProbe>();
  });
  // Stands in for the droid's behaviour: test the range, fire, advance a frame. The order matters,
  // because IsInRange also finds the health to strike when the target is in range and drops it
  // when it is not.
  auto play = [&](float seconds) {
    const double until = Time::time + seconds;
    // The margin keeps rounding in the clock from adding one frame too many.
    while (Time::time < until - 1e-6) {
      if (melee->IsInRange(player->transform())) {
        EXPECT_EQ(melee->health(), health);
      } else {
        EXPECT_EQ(melee->health(), nullptr);
      }
      melee->Fire();
      world.frames(1);
    }
  };
  play(0.2f);
  EXPECT_TRUE(health->blows.empty());

  player->transform().setPosition({0, 0, 1.5f});
  const double arrived = Time::time;
  // Blows fall on arrival and then a little after 1 s and 2 s, so 2.5 s hold exactly three.
  play(2.5f);
  ASSERT_EQ(health->blows.size(), 3u);
  EXPECT_EQ(health->blows[0].time, arrived) << "the first blow lands at once";
  for (size_t i = 1; i < 3; ++i) {
    const double gap = health->blows[i].time - health->blows[i - 1].time;
    // The interval has to be exceeded, not just reached, so a blow lands on the first frame after
    // a full second.
    EXPECT_GT(gap, 1);
    EXPECT_LE(gap, 1 + RuntimeFixture::kDt + 1e-6);
  }
  EXPECT_EQ(health->blows[0].damage.type, DamageType::Melee);
  EXPECT_EQ(health->blows[0].damage.amount, 5);
  EXPECT_EQ(health->blows[0].damage.direction, Vector3(0, 0, 1));

  // Out for a moment, back well within the interval: the next blow lands at once.
  player->transform().setPosition({0, 0, 3});
  play(0.1f);
  player->transform().setPosition({0, 0, 1});
  // The third blow fell just over 2 s after the arrival and the return comes at about 2.6 s, so
  // only some 0.6 s have passed. A timer that ran on through the absence would hold this blow
  // back.
  const double back = Time::time;
  play(0.04f);
  ASSERT_EQ(health->blows.size(), 4u);
  EXPECT_EQ(health->blows[3].time, back);
}

// A laser at the origin facing +Z whose rays last `animationTime` and hide themselves, and a
// target box 5 units ahead.
struct LaserRig {
  RuntimeFixture world;
  // Set while the scene is built, like box. Both objects belong to the scene in world, so the
  // pointers must not be used after the scene is replaced.
  LaserWeaponAI* laser = nullptr;
  GameObject* box = nullptr;
  // Counts the impacts built from the hit template, which tells a newly made impact from an old
  // one started again.
  int impactsMade = 0;

  explicit LaserRig(int rays, bool withHealth = true) {
    world.build([&](Scene& s) {
      box = target(s, {0, 0, 5}, withHealth);
      GameObject* droid = RuntimeFixture::object(s, "Turret", {0, 0, 0});
      laser = droid->addComponent<LaserWeaponAI>();
      laser->cooldown = 0.5f;
      for (int i = 0; i < rays; ++i) {
        GameObject* eye = s.createObject("Eye", &droid->transform());
        // Neighbouring eyes are 0.2 apart. With two rays they sit at x = 0 and 0.2, so both hit
        // the box, whose half-width is 1.
        eye->transform().setLocalPosition({0.2f * static_cast<float>(i), 0, 0});
        laser->laserTransforms.push_back(&eye->transform());
      }
      laser->laserTemplate = {"Ray", [](Scene& sc) {
                                GameObject* ray = sc.createObject("Ray");
                                // The ray is inactive while its components are added and
                                // configured, and it stays idle until the weapon fires.
                                ray->setActive(false);
                                auto* line = ray->addComponent<platform::LineRenderer>();
                                // Points are relative to the ray, so the z of the second point is
                                // the ray's length.
                                line->useWorldSpace = false;
                                GameObject* tip = sc.createObject("Tip", &ray->transform());
                                auto* fx = ray->addComponent<LaserRayFX>();
                                fx->laserTipParticle =
                                    tip->addComponent<platform::ParticleSystem>();
                                fx->animationTime = 1;
                                // At the end of its one-second run the ray deactivates itself and
                                // stays attached, ready for the next cycle.
                                fx->onAnimationEnd = OnAnimationEnd::Hide;
                                fx->damage = 2;
                                fx->damageInterval = 0.25f;
                                return ray;
                              }};
      // Wraps the build function so that each ray also gets an impact template that counts. The
      // capture copies the old function before the assignment replaces it; capturing it by
      // reference would make the new function call itself. Because this is captured too, the rig
      // must stay at its address while rays or impacts can still be built.
      laser->laserTemplate.build = [inner = laser->laserTemplate.build, this](Scene& sc) {
        GameObject* ray = inner(sc);
        ray->getComponent<LaserRayFX>()->hitTemplate = {"Burn", [this](Scene& sc2) {
                                                          ++impactsMade;
                                                          return impact(sc2);
                                                        }};
        return ray;
      };
    });
  }

  // A looping glow that clears itself away once stopped.
  static GameObject* impact(Scene& s) {
    GameObject* o = s.createObject("Burn");
    auto* glow = o->addComponent<platform::ParticleSystem>();
    // Particles live for a tenth of a second, so a stopped glow is empty long before the tests
    // look whether it has gone.
    glow->startLifetime = 0.1f;
    glow->rateOverTime = 30;
    auto* cleanUp = o->addComponent<ParticleSystemController>();
    cleanUp->checkFrequency = 0.1f;
    return o;
  }

  // The index must be below the number of rays the rig was made with, so a rig without rays cannot
  // use this.
  LaserRayFX* ray(size_t i = 0) const { return laser->laserRays[i]->getComponent<LaserRayFX>(); }
};

TEST(LaserWeaponAI, ACycleLastsTheRaysRunPlusTheCooldownAndARayHitsEveryInterval) {
  struct Case {
    int rays;
    double cycle;  // seconds between the starts of two cycles
  };
  // A cycle is the 1 s run plus the 0.5 s cooldown. Two rays run side by side and add no time, and
  // without rays only the cooldown is left.
  for (const Case& c : {Case{1, 1.5}, Case{2, 1.5}, Case{0, 0.5}}) {
    LaserRig rig(c.rays);
    ASSERT_EQ(rig.laser->laserRays.size(), static_cast<size_t>(c.rays));
    for (size_t i = 0; i < rig.laser->laserRays.size(); ++i) {
      GameObject* ray = rig.laser->laserRays[i].get();
      EXPECT_FALSE(ray->activeSelf()) << "idle until fired";
      EXPECT_EQ(ray->transform().parent(), rig.laser->laserTransforms[i]) << "attached to its pose";
    }
    std::vector<double> starts;
    double last = rig.laser->_lastFireTime;
    while (Time::time < 3.2) {
      rig.laser->Fire();
      if (rig.laser->_lastFireTime != last) starts.push_back(last = rig.laser->_lastFireTime);
      rig.world.frames(1);
    }
    ASSERT_GE(starts.size(), 2u) << c.rays << " rays";
    for (size_t i = 1; i < starts.size(); ++i) {
      EXPECT_GE(starts[i] - starts[i - 1], c.cycle) << c.rays << " rays";
      // The end of a ray's run and the weapon's next start are each noticed on a frame, so the
      // delays can add up; three frames, 0.06 s, are allowed.
      EXPECT_LE(starts[i] - starts[i - 1], c.cycle + 3 * RuntimeFixture::kDt) << c.rays << " rays";
    }
    auto& blows = rig.box->getComponent<HealthProbe>()->blows;
    // A laser without rays still goes through its cycles, but nothing strikes the box.
    if (c.rays == 0) {
      EXPECT_TRUE(blows.empty());
      continue;
    }
    // Each ray strikes at most once per interval; over two runs of one second each, a few times.
    ASSERT_GE(blows.size(), static_cast<size_t>(6 * c.rays));
    std::vector<double> times;
    for (const Blow& b : blows) {
      EXPECT_EQ(b.damage.type, DamageType::Laser);
      EXPECT_EQ(b.damage.amount, 2);
      times.push_back(b.time);
    }
    // Two rays keep separate intervals and their blows mix in one list, so the spacing can be
    // checked only when there is a single ray.
    if (c.rays == 1) {
      for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.25);
    }
  }
}

TEST(LaserRayFX, EndsAtWhatItHitsAndItsImpactFollowsIsMadeAgainAndClearsAway) {
  LaserRig rig(1, false);
  rig.laser->Fire();
  rig.world.frames(3);
  LaserRayFX* fx = rig.ray();
  auto* line = fx->getComponent<platform::LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->getPosition(1).z, 4, 1e-3f) << "stops at the box's face";
  EXPECT_NEAR(fx->laserTipParticle->transform().localPosition().z, 4, 1e-3f);
  EXPECT_TRUE(fx->laserTipParticle->gameObject().activeSelf());
  GameObject* first = fx->hitEffect.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rig.impactsMade, 1);
  // As a child of the box, the impact moves along with what was hit.
  EXPECT_EQ(first->transform().parent(), &rig.box->transform());
  EXPECT_NEAR(first->transform().position().z, 4, 1e-3f);

  // The ray is still running and still hitting the box, so it notices that its impact is gone and
  // builds a second one.
  first->destroy();  // gone with what it stuck to
  rig.world.frames(2);
  EXPECT_EQ(rig.impactsMade, 2);
  // This impact is destroyed later in the test. A Ref then reads as false, where a plain pointer
  // would dangle.
  const platform::Ref<GameObject> second = fx->hitEffect.get();
  ASSERT_TRUE(second);

  rig.box->transform().setPosition({50, 0, 5});  // nothing ahead now
  // Passes the moved box on to the physics world, so that the next ray query sees it in its new
  // place.
  platform::Physics::syncTransforms();
  rig.world.frames(2);
  EXPECT_NEAR(line->getPosition(1).z, LaserRayFX::kMissLength, 1e-3f);
  EXPECT_EQ(fx->hitEffect.get(), nullptr) << "the impact is forgotten";
  // Half a second is ample for the 0.1 s particles to die out and the clean-up to remove the
  // object.
  rig.world.frames(25);
  EXPECT_FALSE(second) << "the forgotten impact was stopped and cleared itself away";
  // The frames add up to 72 by now, about 1.44 s, so the one-second run is over and both the ray
  // and its tip are off.
  rig.world.frames(40);
  EXPECT_FALSE(rig.laser->laserRays[0]->activeSelf());
  EXPECT_FALSE(fx->laserTipParticle->gameObject().activeSelf());
}

TEST(LaserRayFX, AnImpactThatOnlyDeactivatesIsMadeOnceAndStartedAgainOnEveryRun) {
  LaserRig rig(1, false);
  LaserRayFX* fx = rig.ray();
  // Replaces the rig's template before the first shot. It has to raise the counter itself, since
  // the rig's own counting function is no longer used.
  fx->hitTemplate = {"Burn", [&rig](Scene& s) {
                       ++rig.impactsMade;
                       GameObject* o = LaserRig::impact(s);
                       o->getComponent<ParticleSystemController>()->OnlyDeactivate = true;
                       return o;
                     }};
  GameObject* first = nullptr;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    while (!rig.laser->CanFire() || rig.laser->IsCoolingDown()) rig.world.frames(1);
    // Each run puts the box one unit further away, so impact depths of 4, 5 and 6 show that the
    // reused effect is placed afresh each time.
    rig.box->transform().setPosition({0, 0, 5.0f + static_cast<float>(run)});
    platform::Physics::syncTransforms();
    rig.laser->Fire();
    rig.world.frames(3);
    GameObject* impact = fx->hitEffect.get();
    ASSERT_NE(impact, nullptr);
    // The plain pointer stays valid from run to run because this impact is deactivated and not
    // destroyed.
    if (!first) first = impact;
    EXPECT_EQ(impact, first);
    EXPECT_TRUE(impact->activeInHierarchy());
    // The effect was stopped at the end of the run before, so being active is not enough; it has
    // to emit again.
    EXPECT_TRUE(impact->getComponent<platform::ParticleSystem>()->isEmitting());
    EXPECT_NEAR(impact->transform().position().z, 4.0f + static_cast<float>(run), 1e-3f);
    rig.world.frames(60);  // the run ends; the stopped impact dies out and deactivates
    EXPECT_EQ(fx->hitEffect.get(), nullptr);
    EXPECT_FALSE(first->activeSelf());
  }
  EXPECT_EQ(rig.impactsMade, 1);
}

TEST(LaserWeaponAI, RaysGoQuietWithADroidThatGoesDormantMidRunAndItFiresAgainOnWaking) {
  LaserRig rig(2);
  rig.laser->Fire();
  // Ten frames are 0.2 s, well inside the one-second run.
  rig.world.frames(10);
  ASSERT_TRUE(rig.laser->laserRays[1]->activeSelf());
  GameObject& turret = rig.laser->gameObject();
  turret.setActive(false);
  rig.world.frames(5);
  turret.setActive(true);
  // The rays hang below the turret, so its deactivation alone would hide them only until it wakes.
  // That activeSelf is false shows each ray was switched off itself.
  for (auto& ray : rig.laser->laserRays) EXPECT_FALSE(ray->activeSelf());
  // The clock reaches 45 × 0.02 = 0.9 s, past the 0.5 s cooldown but short of the 1.5 s of a full
  // cycle. Firing again now shows that the interrupted cycle was dropped and did not run on.
  rig.world.frames(30);  // past the cooldown since the last start
  EXPECT_FALSE(rig.laser->isFiring());
  rig.laser->Fire();
  EXPECT_TRUE(rig.laser->isFiring());
  EXPECT_TRUE(rig.laser->laserRays[0]->activeSelf());
}

}  // namespace
}  // namespace droidtest
