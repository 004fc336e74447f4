// Droid healths on small rigs: direct hits and their reaction, the power state, death at
// exactly zero, regeneration, hits through parts, and the flash that colours every part of the
// droid together while each keeps its own colour.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "droids/core/AIBehaviour.h"
#include "droids/health/ComponentHealth.h"
#include "droids/health/DroidDestroyer.h"
#include "droids/health/DroidHealth.h"
#include "droids/health/Health.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/droids/motors/DroidBodyRig.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Vector3;
using platform::test::RuntimeFixture;
namespace param = platform::param;

// The damage colour starts with alpha 0, meaning no flash; its alpha is the flash strength that
// flashOf reads.
MaterialPtr paint(const char* name, Color colour) {
  auto m = std::make_shared<platform::Material>(name);
  m->setColor(colour);
  m->setColor(param::kDamageColor, Color(1, 0, 0, 0));
  return m;
}

platform::MeshRenderer* paintPart(GameObject* part, MaterialPtr material) {
  return part->addComponent<platform::MeshRenderer>(platform::Mesh::box(), std::move(material));
}

// Reads the renderer's present material and not the asset, so it sees the private copy that the
// health changes.
float flashOf(platform::MeshRenderer* r) {
  return r->sharedMaterial()->getColor(param::kDamageColor).a;
}

// Each call of droid() builds a new droid and points hull, turretPaint, attack and rest at its
// parts, so a test can loop over cases without carrying damage from one to the next.
class Healths : public ::testing::Test {
 protected:
  // A droid with a hull and a turret painted differently, its attack and rest behaviours, and a
  // health of kind H on the body.
  template <class H = DroidHealth>
  H* droid(const std::function<void(platform::Scene&, std::type_identity_t<H>&)>& more = {}) {
    // H is named by the caller or falls back to DroidHealth. type_identity_t keeps it from being
    // deduced from `more`, which would fail for a lambda.
    H* health = nullptr;
    world.build([&](platform::Scene& s) {
      rig = droids_test::droidBody(s, "droid", {0, 5, 0});
      hull = paintPart(rig.object, blue);
      GameObject* turret = s.createObject("turret", &rig.object->transform());
      turret->transform().setLocalPosition({0, 0.8f, 0.3f});
      turretPaint = paintPart(turret, red);
      attack = s.createObject("attack", &rig.object->transform())->addComponent<AIBehaviour>();
      rest = s.createObject("rest", &rig.object->transform())->addComponent<AIBehaviour>();
      rig.ai->behaviourOnSpotted = attack;
      rig.ai->behaviourOnLostTrack = rest;
      health = rig.object->addComponent<H>();
      health->useMaterial = true;
      // Runs once the droid is complete but before its first frame, so fields set here and parts
      // added here are in place when the health starts.
      if (more) more(s, *health);
    });
    world.frames(1);
    return health;
  }

  platform::LogCapture log;
  RuntimeFixture world;
  droids_test::DroidBody rig;
  MaterialPtr blue = paint("blue", Color(0, 0, 1));
  MaterialPtr red = paint("red", Color(1, 0, 0));
  platform::MeshRenderer* hull = nullptr;
  platform::MeshRenderer* turretPaint = nullptr;
  AIBehaviour* attack = nullptr;
  AIBehaviour* rest = nullptr;
};

TEST_F(Healths, AShotCountsOnlyOnceTheDroidIsReadyAndThenTurnsItOnThePlayer) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "ready" : "still powering up");
    auto* health = droid();
    if (ready) rig.powerUp();
    // A bullet travelling from the droid's right to its left.
    health->OnDamage(DamageInfo(DamageType::Bullet, 1, Vector3(-1, 0, 0)));
    world.frames(1);
    EXPECT_FLOAT_EQ(health->health, ready ? 99 : 100);
    EXPECT_EQ(rig.animator->getBool("damage"), ready);
    // The droid stands unturned, so the shot's world direction (-1, 0, 0) is also its direction as
    // seen by the droid, and -1 reaches the animator unchanged.
    EXPECT_FLOAT_EQ(rig.animator->getFloat("damageDirX"), ready ? -1 : 0);
    EXPECT_EQ(flashOf(hull) > 0, ready);
    EXPECT_EQ(rig.ai->IsAttacking(), ready);
    // Binds only the ready droid, whose rest behaviour must be off once it attacks; for the other
    // case the expression is false whatever rest does.
    EXPECT_FALSE(rest->enabled() && ready);
  }
}

TEST_F(Healths, AHitOfTheRemainingHealthOrMoreKillsAtZeroAndNothingBelowOneCounts) {
  struct Case {
    float amount;
    float left;
    bool dead;
  };
  // Damage beyond the remaining health stops at 0, so 250 ends like 100. Zero and negative amounts
  // change nothing, so -5 does not heal. Fractions do count: 99.5 leaves 0.5, and the later 0.25
  // leaves 0.25.
  for (Case c : {Case{100, 0, true}, Case{250, 0, true}, Case{99.5f, 0.5f, false},
                 Case{0, 100, false}, Case{-5, 100, false}}) {
    SCOPED_TRACE(c.amount);
    // The plain Health takes hits without rig.powerUp(); waiting until the droid is ready belongs
    // to DroidHealth.
    auto* health = droid<Health>();
    health->OnDamage(DamageInfo(DamageType::Laser, c.amount));
    EXPECT_FLOAT_EQ(health->health, c.left);
    EXPECT_EQ(health->Dead(), c.dead);
    health->OnDamage(DamageInfo(DamageType::Laser, 0.25f));  // the dead take no more
    EXPECT_FLOAT_EQ(health->health, c.dead ? 0 : c.left - 0.25f);
  }
}

TEST_F(Healths, RegenerationStartsThreeSecondsAfterTheLastHitAndStopsAtTheMaximum) {
  auto* health = droid<Health>([](platform::Scene&, Health& h) { h.regenerateSpeed = 5; });
  constexpr float kFrame = 0.07f;  // frames that never land on a whole second
  while (platform::Time::time < 10) world.frames(1, kFrame);
  const double hitAt = platform::Time::time;
  // Leaves 78. Five rises of 5 give 103, which is then cut back to 100.
  health->OnDamage(DamageInfo(22));
  // The component is switched on while there is health to regain, and is off again once the
  // maximum is reached, as the last check shows.
  EXPECT_TRUE(health->enabled());

  std::vector<double> rises;
  float last = health->health;
  // The first rise comes at most 3.28 s after the hit and the other four at most 1.21 s apart, so
  // the fifth is in by 8.12 s. The rest of the ten seconds would reveal a sixth.
  while (platform::Time::time < hitAt + 10) {
    world.frames(1, kFrame);
    // Only increases are recorded, so the cut from 103 to 100 is not taken for a rise, though
    // `last` still follows it.
    if (health->health > last) {
      EXPECT_FLOAT_EQ(health->health - last, 5);
      rises.push_back(platform::Time::time);
    }
    last = health->health;
  }
  ASSERT_EQ(rises.size(), 5u);  // 83, 88, 93, 98, 103 (capped to 100 a frame later)
  EXPECT_GT(rises[0], hitAt + 3);
  EXPECT_LT(rises[0], hitAt + 3 + 4 * kFrame);  // each second's wait ends on a frame
  for (size_t i = 1; i < rises.size(); ++i) {
    // A wait of one second ends on the first frame past it, so gaps are never shorter than a
    // second and can be a few frames longer.
    EXPECT_GE(rises[i] - rises[i - 1], 1.0);
    EXPECT_LE(rises[i] - rises[i - 1], 1.0 + 3 * kFrame);
  }
  EXPECT_FLOAT_EQ(health->health, 100);
  EXPECT_FALSE(health->enabled());
}

TEST_F(Healths, ADroidWithPartsIsHurtOnlyThroughThemAndBlastsStayInThePart) {
  ComponentHealth* plate = nullptr;
  auto* health = droid([&](platform::Scene& s, DroidHealth&) {
    plate = s.createObject("plate", &rig.object->transform())->addComponent<ComponentHealth>();
  });
  rig.powerUp();
  // Nothing in the test sets this flag: the health has found the plate among its children by
  // itself.
  ASSERT_TRUE(health->componentBased);

  struct Step {
    DamageType type;
    float plate, body;
  };
  // Values add up over the steps. The bullet takes 10 from both plate and body, the explosion
  // takes 10 from the plate alone (80 and 90), and the melee hit again takes 10 from both (70 and
  // 80).
  for (Step s : {Step{DamageType::Bullet, 90, 90}, Step{DamageType::Explosion, 80, 90},
                 Step{DamageType::Melee, 70, 80}}) {
    plate->OnDamage(DamageInfo(s.type, 10));
    EXPECT_FLOAT_EQ(plate->health, s.plate);
    EXPECT_FLOAT_EQ(health->health, s.body);
  }
  EXPECT_FALSE(rig.ai->IsAttacking());  // hits through parts do not spot

  health->OnDamage(DamageInfo(DamageType::Bullet, 10));  // on the body itself
  // Still the 80 left by the last step: once a droid has parts, a direct hit on its body is
  // ignored.
  EXPECT_FLOAT_EQ(health->health, 80);
}

TEST_F(Healths, PartsOfAPoweredDownDroidStillPassHitsUpAndADestroyedPartGoesOnPassing) {
  ComponentHealth* plate = nullptr;
  auto* health = droid([&](platform::Scene& s, DroidHealth&) {
    plate = s.createObject("plate", &rig.object->transform())->addComponent<ComponentHealth>();
    // Less than one hit, so the first bullet destroys the plate while the body is still far from
    // dying.
    plate->health = 5;
  });
  plate->OnDamage(DamageInfo(DamageType::Bullet, 10));
  EXPECT_TRUE(plate->Dead());
  EXPECT_FALSE(plate->enabled());
  plate->OnDamage(DamageInfo(DamageType::Bullet, 10));
  // Both hits reach the body in full: the first is not reduced to the 5 the plate had left, and
  // the second passes through a plate already dead and disabled. 100 - 10 - 10 = 80, although the
  // droid was never powered up.
  EXPECT_FLOAT_EQ(health->health, 80);
  // Reviving restores full health, not the 5 the plate started with.
  plate->setDead(false);
  EXPECT_FLOAT_EQ(plate->health, 100);
}

TEST_F(Healths, APartWithNothingAboveToTellNeedsNoReceiver) {
  ComponentHealth* loose = nullptr;
  world.build([&](platform::Scene& s) {
    loose = RuntimeFixture::object(s, "crate", {0, 0, 0})->addComponent<ComponentHealth>();
  });
  world.frames(1);
  // Drops lines logged during start-up, so the empty log checked below speaks for the hit and the
  // part's death alone.
  log.clear();
  loose->OnDamage(DamageInfo(DamageType::Bullet, 200));
  world.frames(1);
  EXPECT_TRUE(loose->Dead());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Healths, TheFlashColoursEveryPartTogetherAndEachKeepsItsOwnColour) {
  auto* health = droid<Health>();
  EXPECT_EQ(hull->sharedMaterial()->color(), Color(0, 0, 1));
  EXPECT_EQ(turretPaint->sharedMaterial()->color(), Color(1, 0, 0));
  EXPECT_NE(hull->sharedMaterial(), blue);  // private copies: the asset is never flashed
  EXPECT_EQ(health->material, hull->sharedMaterial());

  // At the default speed the flash rises by 0.2 a frame of 0.02 s (its last step may pass 1),
  // holds a frame and falls by 0.1.
  health->OnDamage(DamageInfo(DamageType::Bullet, 1));
  // The first sample is taken before a frame runs, as the hit itself already makes the first step
  // to 0.2.
  std::vector<float> seen{flashOf(hull)};
  for (int i = 0; i < 3; ++i) {
    world.frames(1);
    seen.push_back(flashOf(hull));
    EXPECT_FLOAT_EQ(flashOf(turretPaint), flashOf(hull));
  }
  // A second hit stops that flash and rises again from where it was.
  health->OnDamage(DamageInfo(DamageType::Bullet, 1));
  // Again without a frame: the second hit lifts the flash from 0.8 to 1.0 at once instead of
  // starting over at 0.2.
  seen.push_back(flashOf(hull));
  // Sixteen frames cover one more rise to 1.2, one held frame, twelve falls down to 0 and two
  // frames that show it stays there.
  for (int i = 0; i < 16; ++i) {
    world.frames(1);
    seen.push_back(flashOf(hull));
  }
  const std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.2f,
                                    1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f,
                                    0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
  // The flash was drawn on the copies, so the asset's own alpha is still 0.
  EXPECT_EQ(blue->getColor(param::kDamageColor).a, 0);
  EXPECT_EQ(hull->sharedMaterial()->color(), Color(0, 0, 1));
  EXPECT_EQ(turretPaint->sharedMaterial()->color(), Color(1, 0, 0));
}

}  // namespace
