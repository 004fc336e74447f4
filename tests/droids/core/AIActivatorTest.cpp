// Dormancy: a droid sleeps while the player is outside its activation zone, wakes at the
// authored radius and sleeps again only beyond 1.1 times it.
#include <gtest/gtest.h>

#include "droids/core/AI.h"
#include "droids/core/AIActivator.h"
#include "tests/droids/core/DroidRig.h"

namespace {

using droid_test::Droid;
using droid_test::DroidOptions;
using droid_test::DroidWorld;
using droid_test::IdleBehaviour;
using platform::Vector3;

constexpr float kRadius = 10;
constexpr float kHalfWidth = 0.5f;  // of the player's box

// The player's centre with its near face `f` radii east of the droid at the origin.
Vector3 atRadii(float f) { return {kRadius * f + kHalfWidth, 1, 0}; }

class AIActivatorTest : public ::testing::Test {
 protected:
  void make(const Vector3& playerAt, float scale = 1, float radius = kRadius) {
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      player = DroidWorld::player(s, playerAt);
      DroidOptions options;
      options.activeRadius = radius;
      options.detectionRadius = 0.1f;  // never spots in these tests
      options.scale = scale;
      droid = DroidWorld::droid<IdleBehaviour, IdleBehaviour>(s, options);
    });
    world.frames(2);
  }
  bool dormant() const { return droid.activator->IsDormant() && !droid.body->activeInHierarchy(); }

  DroidWorld world;
  platform::GameObject* player = nullptr;
  Droid droid;
};

TEST_F(AIActivatorTest, CreatedInsideStaysAwakeCreatedOutsideSleepsAndWakesOnEntry) {
  make(atRadii(0.5f));
  EXPECT_FALSE(dormant());
  EXPECT_TRUE(droid.rest->enabled()) << "a fresh droid starts in its return behaviour";

  make(atRadii(1.5f));
  EXPECT_TRUE(dormant());
  EXPECT_FALSE(droid.ai->IsAttacking());

  player->transform().setPosition(atRadii(0.9f));
  world.frames(2);
  EXPECT_FALSE(dormant());
  EXPECT_EQ(droid.activator->transform().parent(), &droid.body->transform());
  EXPECT_FALSE(droid.ai->IsAttacking()) << "woken droids idle until they spot the player";
  EXPECT_FALSE(droid.ai->IsReturning());
}

TEST_F(AIActivatorTest, WakesAtTheRadiusAndSleepsOnlyBeyondOnePointOneOfIt) {
  make(atRadii(1.5f));
  struct Step {
    float radii;
    bool dormant;
  };
  for (Step step : {Step{1.05f, true}, Step{0.95f, false}, Step{1.05f, false}, Step{1.08f, false},
                    Step{1.15f, true}, Step{1.05f, true}, Step{0.95f, false}}) {
    SCOPED_TRACE(testing::Message() << step.radii << " r");
    player->transform().setPosition(atRadii(step.radii));
    world.frames(2);
    EXPECT_EQ(dormant(), step.dormant);
  }
}

TEST_F(AIActivatorTest, AScaledDroidUsesItsZoneAsItStandsInTheWorld) {
  // Authored 5, scaled twice: the zone reaches 10 and the player 8 away is inside it.
  make(Vector3(8, 1, 0), 2, 5);
  EXPECT_FALSE(dormant());
  EXPECT_TRUE(droid.rest->enabled()) << "it never slept: still in its first return";
  player->transform().setPosition({10.5f + 1.5f, 1, 0});
  world.frames(2);
  EXPECT_TRUE(dormant()) << "beyond 1.1 x the world radius of 10";
}

TEST_F(AIActivatorTest, WakingAfterSleepLeavesBothBehavioursOffUntilTheNextSpotting) {
  make(atRadii(0.5f));
  droid.ai->OnSpotted();
  EXPECT_TRUE(droid.ai->IsAttacking());
  player->transform().setPosition(atRadii(2));
  world.frames(2);
  ASSERT_TRUE(dormant());
  player->transform().setPosition(atRadii(0.5f));
  world.frames(2);
  ASSERT_FALSE(dormant());
  EXPECT_FALSE(droid.ai->IsAttacking());
  EXPECT_FALSE(droid.ai->IsReturning());
}

// Asleep, the zones leave the physics world and one sleeper watches them all for the player:
// removing or switching off a sleeper (the watching one among them) leaves the others watched.
TEST(AISleeperWatch, EverySleeperWakesWhileAnotherIsRemovedOrSwitchedOffAsleep) {
  enum class Loss { Removed, SwitchedOff };
  struct Case {
    int lost;
    Loss how;
  };
  // The first two share a grid cell; the player reaches the second from the next cell.
  const float xs[] = {-60, 0, 60};
  for (Case c : {Case{0, Loss::Removed}, Case{1, Loss::Removed}, Case{0, Loss::SwitchedOff},
                 Case{2, Loss::SwitchedOff}}) {
    SCOPED_TRACE(testing::Message()
                 << "droid " << c.lost << (c.how == Loss::Removed ? " removed" : " switched off"));
    DroidWorld world;
    platform::GameObject* player = nullptr;
    Droid droids[3];
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      player = DroidWorld::player(s, {0, 1, 150});
      for (int i = 0; i < 3; ++i) {
        DroidOptions options;
        options.position = {xs[i], 1, 0};
        options.activeRadius = kRadius;
        options.detectionRadius = 0.1f;
        droids[i] = DroidWorld::droid<IdleBehaviour, IdleBehaviour>(s, options);
      }
    });
    world.frames(2);
    const auto asleep = [&](int i) {
      return droids[i].activator->IsDormant() && !droids[i].body->activeInHierarchy();
    };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(asleep(i));

    // Asleep, the activator object is the droid's root.
    platform::GameObject* lostRoot = droids[c.lost].activatorObject;
    if (c.how == Loss::Removed) {
      lostRoot->destroy();
    } else {
      lostRoot->setActive(false);
    }
    world.frames(1);
    for (int i = 0; i < 3; ++i) {
      if (i == c.lost) continue;
      player->transform().setPosition({xs[i] + kRadius * 0.9f + kHalfWidth, 1, 0});
      world.frames(2);
      EXPECT_FALSE(asleep(i)) << "droid " << i << " woken";
      player->transform().setPosition({xs[i], 1, 150});
      world.frames(2);
      EXPECT_TRUE(asleep(i)) << "droid " << i << " asleep again";
    }
    if (c.how == Loss::Removed) continue;
    player->transform().setPosition({xs[c.lost] + kRadius * 0.5f, 1, 0});
    world.frames(2);
    EXPECT_TRUE(asleep(c.lost)) << "switched off, it watches nothing";
    lostRoot->setActive(true);
    world.frames(2);
    EXPECT_FALSE(asleep(c.lost)) << "switched on beside the player";
  }
}

// Between looks at the grid the watch only checks how far the player has come since the last:
// a player closing in step by step, or one that changed form inside a zone, still wakes it.
TEST(AISleeperWatch, APlayerClosingInOrChangingFormInsideAZoneWakesItInTime) {
  constexpr float kStep = 0.35f;  // per frame
  DroidWorld world;
  platform::GameObject* robot = nullptr;
  platform::GameObject* car = nullptr;
  Droid near, far;
  world.build([&](platform::Scene& s) {
    DroidWorld::ground(s);
    robot = DroidWorld::player(s, {100, 1, 0});
    car = DroidWorld::player(s, {-100, 1, 0}, false, "Car");
    car->setActive(false);
    DroidOptions options;
    options.activeRadius = kRadius;
    options.detectionRadius = 0.1f;
    near = DroidWorld::droid<IdleBehaviour, IdleBehaviour>(s, options);
    options.position = {-100, 1, 0};
    far = DroidWorld::droid<IdleBehaviour, IdleBehaviour>(s, options);
  });
  world.frames(2);
  ASSERT_TRUE(near.activator->IsDormant());
  ASSERT_TRUE(far.activator->IsDormant());

  float gap = 100 - kHalfWidth - kRadius;  // from the robot's near face to the zone
  while (near.activator->IsDormant() && gap > -kRadius) {
    robot->transform().translate({-kStep, 0, 0});
    gap -= kStep;
    world.frames(1);
  }
  EXPECT_FALSE(near.activator->IsDormant());
  EXPECT_LE(gap, 0) << "not before the robot reached the zone";
  EXPECT_GT(gap, -2 * kStep) << "within a frame of reaching it";

  // The robot leaves the level's play as the car appears inside the other zone.
  robot->setActive(false);
  car->setActive(true);
  world.frames(2);
  EXPECT_FALSE(far.activator->IsDormant());
}

}  // namespace
