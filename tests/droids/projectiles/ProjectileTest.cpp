// Droid projectiles: straight flight that stops at the first solid volume after its first unit or
// bursts in the air, the explosion it leaves, waiting for its trail, and homing flight.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "droids/projectiles/ParticleSystemController.h"
#include "droids/projectiles/Projectile.h"
#include "droids/projectiles/ProjectileTargetable.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace {

namespace math = platform::math;
using platform::GameObject;
using platform::Scene;
using platform::Time;
using platform::Vector3;
using platform::test::RuntimeFixture;

// A world with a projectile at the origin flying along +Z, and an explosion template that keeps
// every copy it makes.
struct Rig {
  RuntimeFixture world;
  std::vector<GameObject*> explosions;

  platform::Template explosion() {
    return {"Explosion", [this](Scene& s) {
              GameObject* boom = s.createObject("Explosion");
              explosions.push_back(boom);
              return boom;
            }};
  }

  // A trail child whose particles die 0.3 s after it stops looping; cleaned up by a controller
  // that only deactivates it, or by nothing.
  static GameObject* trail(Scene& s, GameObject& projectile, bool cleanedUp) {
    GameObject* trail = s.createObject("Trail", &projectile.transform());
    auto* smoke = trail->addComponent<platform::ParticleSystem>();
    smoke->duration = 0.1f;
    smoke->rateOverTime = 50;
    smoke->startLifetime = 0.3f;
    if (cleanedUp) {
      auto* cleanUp = trail->addComponent<ParticleSystemController>();
      cleanUp->OnlyDeactivate = true;
      cleanUp->checkFrequency = 0.1f;
    }
    return trail;
  }
};

struct FlightCase {
  const char* name;
  std::optional<float> wallZ;  // a thin wall across the path, its middle at this distance
  bool trigger = false;
  bool ignoredLayer = false;
  float dist = 10000;
  float stopsAt = 0;                 // where the projectile ends its flight
  std::optional<float> explosionAt;  // where the explosion goes when not at the projectile
  bool stuckToWall = false;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class Flight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(Flight, StopsAtTheFirstSolidVolumeOrBurstsInTheAir) {
  const FlightCase& c = GetParam();
  Rig rig;
  Projectile* shot = nullptr;
  GameObject* wall = nullptr;
  rig.world.build([&](Scene& s) {
    if (c.wallZ) {
      wall = RuntimeFixture::staticBox(s, "Wall", {0, 0, *c.wallZ}, {4, 4, 0.1f});
      wall->getComponent<platform::Collider>()->setTrigger(c.trigger);
      if (c.ignoredLayer) wall->setLayer(9);
    }
    shot = RuntimeFixture::object(s, "Bolt", {0, 0, 0})->addComponent<Projectile>();
    shot->radius = 0.3f;
    shot->dist = c.dist;
    shot->ignoreLayers = 1u << 9;
    shot->explosionTemplate = rig.explosion();
  });

  double endedAt = -1;
  for (int frame = 0; frame < 60 && endedAt < 0; ++frame) {
    rig.world.frames(1);
    if (shot->collided) endedAt = Time::time;
  }
  ASSERT_GT(endedAt, 0) << "never ended its flight";
  EXPECT_NEAR(shot->transform().position().z, c.stopsAt, 0.11f);
  EXPECT_FALSE(shot->gameObject().activeSelf()) << "without a trail it is handed back at once";
  ASSERT_EQ(rig.explosions.size(), 1u);
  const GameObject& boom = *rig.explosions.front();
  EXPECT_NEAR(boom.transform().position().z, c.explosionAt.value_or(c.stopsAt), 0.11f);
  EXPECT_EQ(boom.transform().parent(), c.stuckToWall ? &wall->transform() : nullptr);
  if (c.stuckToWall) {
    EXPECT_EQ(shot->hit.get(), wall->getComponent<platform::Collider>());
    EXPECT_NEAR(boom.transform().forward().z, -1, 1e-3f);  // faces out of the wall
  } else {
    EXPECT_EQ(shot->hit.get(), nullptr);
  }
  if (!c.stuckToWall && c.dist == 10000) {
    EXPECT_NEAR(endedAt, 0.5, 0.03) << "a burst at the end of its life";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Projectile, Flight,
    ::testing::Values(
        // 10 units a second for 0.5 s; frames of 0.02 s move it 0.2.
        // name, wall, trigger, ignored layer, dist, stops at, explosion at, stuck to the wall
        FlightCase{"open air: 5 units after 0.5 s", {}, false, false, 10000, 5.1f, {}, false},
        FlightCase{"a wall at 3 stops it", 3.0f, false, false, 10000, 2.8f, 2.95f, true},
        FlightCase{"a trigger is passed", 3.0f, true, false, 10000, 5.1f, {}, false},
        FlightCase{"an ignored layer is passed", 3.0f, false, true, 10000, 5.1f, {}, false},
        FlightCase{"the first unit does not count", 0.5f, false, false, 10000, 5.1f, {}, false},
        FlightCase{"its distance runs out first", {}, false, false, 2, 2.2f, {}, false}));

struct TrailCase {
  const char* name;
  bool cleanedUp;
  double handedBackBy;  // seconds after the burst
  double notBefore;
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class Trail : public ::testing::TestWithParam<TrailCase> {};

TEST_P(Trail, AnExplodingProjectileWaitsForItsTrailAndNoLongerThanFiveSeconds) {
  const TrailCase& c = GetParam();
  Rig rig;
  Projectile* shot = nullptr;
  GameObject* trail = nullptr;
  rig.world.build([&](Scene& s) {
    GameObject* bolt = RuntimeFixture::object(s, "Bolt", {0, 0, 0});
    trail = Rig::trail(s, *bolt, c.cleanedUp);
    shot = bolt->addComponent<Projectile>();
    shot->particleEffect = trail;
  });
  auto* smoke = trail->getComponent<platform::ParticleSystem>();
  rig.world.frames(5);
  EXPECT_TRUE(smoke->looping) << "the trail loops in flight";
  while (!shot->collided) rig.world.frames(1);
  const double burst = Time::time;
  EXPECT_FALSE(smoke->looping);
  while (shot->gameObject().activeSelf() && Time::time < burst + 6) rig.world.frames(1);
  EXPECT_FALSE(shot->gameObject().activeSelf());
  EXPECT_GE(Time::time - burst, c.notBefore);
  EXPECT_LE(Time::time - burst, c.handedBackBy);

  // Launched again, its trail loops again.
  shot->gameObject().setActive(true);
  EXPECT_TRUE(trail->activeSelf());
  EXPECT_TRUE(smoke->looping);
  EXPECT_FALSE(shot->collided);
}

INSTANTIATE_TEST_SUITE_P(Projectile, Trail,
                         ::testing::Values(TrailCase{"trail cleans itself up", true, 0.8, 0.25},
                                           TrailCase{"trail never deactivates", false, 5.05,
                                                     4.95}));

// A homing projectile at the origin flying along +Z toward a player box at `target`.
struct Homing {
  Rig rig;
  ProjectileTargetable* shot = nullptr;
  GameObject* player = nullptr;

  explicit Homing(std::optional<Vector3> target, float acceleration = 1) {
    rig.world.build([&](Scene& s) {
      if (target) {
        player = RuntimeFixture::staticBox(s, "robot", *target, {1, 1, 1});
        player->setTag("Player");
      }
      shot = RuntimeFixture::object(s, "Seeker", {0, 0, 0})->addComponent<ProjectileTargetable>();
      shot->lifeTime = 100;
      shot->acceleration = acceleration;
    });
  }
};

TEST(ProjectileTargetable, StartsAtRestAndClosesOnItsSpeedByFrameTimeTimesAcceleration) {
  for (float acceleration : {1.0f, 3.0f}) {
    Homing h(Vector3(0, 0, 400), acceleration);
    EXPECT_EQ(h.shot->currentSpeed, 0);
    float expected = 0;
    for (int frame = 1; frame <= 50; ++frame) {
      h.rig.world.frames(1);
      expected += (h.shot->speed - expected) * RuntimeFixture::kDt * acceleration;
      if (frame == 1 || frame == 50) {
        EXPECT_NEAR(h.shot->currentSpeed, expected, 1e-4f) << "frame " << frame;
      }
    }
    EXPECT_NEAR(h.shot->lifeDistance, h.shot->transform().position().z, 1e-3f);
  }
}

TEST(ProjectileTargetable, TurnsTwiceAsFastTowardATargetAheadAsTowardOneBehind) {
  // The share of the remaining angle turned in one frame: frame time × seekPrecision × 2 ahead,
  // × 1 behind.
  struct Case {
    Vector3 target;
    float factor;
  };
  for (const Case& c : {Case{{30, 0, 30}, 2}, Case{{30, 0, -30}, 1}, Case{{0, 0, -40}, 1}}) {
    Homing h(c.target);
    const Vector3 toTarget = math::normalized(c.target);
    const float before = math::angle(Vector3(0, 0, 1), toTarget);
    h.rig.world.frames(1);
    const float turned = math::angle(Vector3(0, 0, 1), h.shot->dir);
    EXPECT_NEAR(turned / before, RuntimeFixture::kDt * h.shot->seekPrecision * c.factor, 1e-3f)
        << "target at " << c.target.x << ", " << c.target.z;
    EXPECT_NEAR(math::angle(h.shot->transform().forward(), h.shot->dir), 0, 0.1f);
  }
}

TEST(ProjectileTargetable, FliesStraightWithoutAPlayerAndStaysFiniteOnTopOfItsTarget) {
  {
    Homing straight(std::nullopt);
    straight.rig.world.frames(10);
    EXPECT_NEAR(straight.shot->transform().position().z, 2, 1e-3f);  // full speed, straight on
    EXPECT_NEAR(straight.shot->transform().position().x, 0, 1e-6f);
  }
  Homing onTop(Vector3(0, 0, 0));  // the aim point is where it starts
  onTop.rig.world.frames(10);
  const Vector3 p = onTop.shot->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(std::isfinite(onTop.shot->currentSpeed));
}

}  // namespace
