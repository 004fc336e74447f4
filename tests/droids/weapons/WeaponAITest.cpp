// What every droid weapon shares: the cooldown between cycles, the range test without line of
// sight, the tilt toward the target, and a cycle cut short by the droid going dormant.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "droids/weapons/GatlingWeaponAI.h"
#include "droids/weapons/MeleeWeaponAI.h"
#include "droids/weapons/ProjectileWeaponAI.h"
#include "droids/weapons/WeaponAI.h"
#include "tests/droids/weapons/WeaponRig.h"

namespace droidtest {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::Time;
using platform::Vector3;
using platform::test::RuntimeFixture;

// These tests run the shared weapon behaviour against a simulated clock: a scene is built, Fire,
// IsInRange or Seek is called, and the weapon's public state is read after some frames. Fire is a
// request that a weapon may refuse, so the start of a cycle is recognised by a change of
// _lastFireTime. KindCase pairs a printable name with a factory, which lets one cooldown test run
// over several weapon classes, and RangeCase places a target around a droid at the origin. The
// remaining tests set up their own droid, one for the tilt and one for a cycle interrupted by
// deactivation.
struct KindCase {
  const char* name;
  std::function<WeaponAI*(Scene&, GameObject&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class Cooldown : public ::testing::TestWithParam<KindCase> {};

TEST_P(Cooldown, FiresAtOnceThenStartsACycleNoSoonerThanEveryTwoSeconds) {
  RuntimeFixture world;
  WeaponAI* weapon = nullptr;
  world.build([&](Scene& s) {
    weapon = GetParam().make(s, *RuntimeFixture::object(s, "Droid", {0, 0, 0}));
  });
  std::vector<double> starts;
  // The initial value of -2 lies one two-second cooldown before time zero, which lets the very
  // first Fire through.
  double last = weapon->_lastFireTime;
  EXPECT_EQ(last, -2);
  // Starts fall near 0, 2 and 4 seconds. Even if each gap runs a frame long the third comes at
  // 4.04, and a fourth would need about 6, so exactly three fit.
  while (Time::time < 5) {
    weapon->Fire();  // as the behaviours do, every frame
    if (weapon->_lastFireTime != last) starts.push_back(last = weapon->_lastFireTime);
    world.frames(1);
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], 0);
  for (size_t i = 1; i < starts.size(); ++i) {
    // Fire is asked once per frame, so a start can come up to one frame after the cooldown ends.
    // The 1e-6 absorbs rounding in the summed clock.
    EXPECT_GE(starts[i] - starts[i - 1], 2 - 1e-6);
    EXPECT_LE(starts[i] - starts[i - 1], 2 + RuntimeFixture::kDt + 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WeaponAI, Cooldown,
    ::testing::Values(KindCase{"base",
                               [](Scene&, GameObject& o) -> WeaponAI* {
                                 return o.addComponent<WeaponAI>();
                               }},
                      KindCase{"gatling",
                               [](Scene&, GameObject& o) -> WeaponAI* {
                                 return o.addComponent<GatlingWeaponAI>();
                               }},
                      KindCase{"launcher",
                               [](Scene& s, GameObject& o) -> WeaponAI* {
                                 auto* launcher = o.addComponent<ProjectileWeaponAI>();
                                 // Without a spawn position the launcher would refuse to fire. It
                                 // needs no projectile template, since a cycle starts even when
                                 // the pool is empty.
                                 launcher->spawnPositions = {
                                     &s.createObject("Tube", &o.transform())->transform()};
                                 return launcher;
                               }},
                      KindCase{"melee", [](Scene&, GameObject& o) -> WeaponAI* {
                                 return o.addComponent<MeleeWeaponAI>();
                               }}));

struct RangeCase {
  const char* name;
  Vector3 target;
  bool inRange;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class Range : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Range, TheConeAndRangeBandDecideAndAWallDoesNot) {
  RuntimeFixture world;
  WeaponAI* weapon = nullptr;
  GameObject* player = nullptr;
  world.build([&](Scene& s) {
    weapon = RuntimeFixture::object(s, "Droid", {0, 0, 0})->addComponent<WeaponAI>();
    // The wall fills z from 4.5 to 5.5 and so stands between the droid and the target at z = 10,
    // which must still count as in range.
    RuntimeFixture::staticBox(s, "Wall", {0, 0, 5}, {20, 20, 1});
    player = target(s, GetParam().target, false);
  });
  world.frames(1);
  EXPECT_EQ(weapon->IsInRange(player->transform()), GetParam().inRange);
}

// The point {30, 0, 1} is atan(30 / 1), about 88 degrees, off the forward axis, so the cone
// reaches almost fully sideways. The near case lies in front at a distance of about 0.58, so it is
// the near limit and not the cone that rejects it.
INSTANTIATE_TEST_SUITE_P(
    WeaponAI, Range,
    ::testing::Values(RangeCase{"ahead behind a wall", {0, 0, 10}, true},
                      RangeCase{"to the side, just inside the cone", {30, 0, 1}, true},
                      RangeCase{"behind the muzzle", {0, 0, -10}, false},
                      RangeCase{"nearer than the near limit", {0, 0.5f, 0.3f}, false},
                      RangeCase{"beyond the far limit", {0, 0, 1200}, false}));

TEST(WeaponAI, SeekTiltsThePoseUpOrDownWithinItsLargestAngle) {
  struct Case {
    bool seek;
    Vector3 target;
    float pitch;  // local, 0..360
  };
  // The pitch is atan(drop / distance): 1 down over 10 ahead gives 5.71 degrees, and 10 over 10
  // gives 45, which is cut to 20. An upward tilt is negative, so -20 reads as 340 in the 0 to 360
  // range.
  const Case cases[] = {
      {true, {0, -10, 10}, 20},    // 45 degrees down, held at 20
      {true, {0, -1, 10}, 5.71f},  // within the limit
      {true, {0, 10, 10}, 340},    // 45 degrees up, held at 20
      {false, {0, -10, 10}, 0},    // not seeking: left alone
  };
  for (const Case& c : cases) {
    RuntimeFixture world;
    WeaponAI* weapon = nullptr;
    GameObject* player = nullptr;
    world.build([&](Scene& s) {
      GameObject* body = RuntimeFixture::object(s, "Droid", {0, 0, 0});
      body->transform().setEulerAngles({0, 90, 0});  // the yaw belongs to the body
      GameObject* gun = s.createObject("Gun", &body->transform());
      weapon = body->addComponent<WeaponAI>();
      weapon->weaponTransform = &gun->transform();
      weapon->seek = c.seek;
      weapon->seekMaxAngle = 20;
      player = target(s, Vector3(c.target.z, c.target.y, 0), false);  // ahead is world +X
    });
    world.frames(1);
    weapon->Seek(player->transform());
    const Vector3 local = weapon->weaponTransform->localEulerAngles();
    EXPECT_NEAR(local.x, c.pitch, 0.05f) << c.target.y;
    // Seek may change the pitch alone: the gun's own yaw stays 0, and its world yaw is still the
    // 90 degrees inherited from the body.
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_NEAR(weapon->weaponTransform->eulerAngles().y, 90, 1e-3f);
  }
}

TEST(WeaponAI, ADroidThatWentDormantMidCycleFiresAgainOnWaking) {
  RuntimeFixture world;
  ProjectileWeaponAI* launcher = nullptr;
  world.build([&](Scene& s) {
    GameObject* body = RuntimeFixture::object(s, "Droid", {0, 0, 0});
    launcher = body->addComponent<ProjectileWeaponAI>();
    launcher->spawnPositions = {&body->transform()};
    launcher->cooldown = 0.5f;
  });
  launcher->Fire();
  // Five frames are 0.1 s, short of the 0.3 s between the flash and the shot, so the droid goes
  // dormant in mid-cycle.
  world.frames(5);  // waiting for its projectile
  ASSERT_TRUE(launcher->isFiring());
  launcher->gameObject().setActive(false);
  // One second asleep outlasts the 0.5 s cooldown, so a refusal by the next Fire could come only
  // from a firing state left set.
  world.frames(50);
  launcher->gameObject().setActive(true);
  EXPECT_FALSE(launcher->isFiring());
  const double before = launcher->_lastFireTime;
  launcher->Fire();
  EXPECT_GT(launcher->_lastFireTime, before);
}

}  // namespace
}  // namespace droidtest
