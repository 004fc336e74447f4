// The droid's power state and the switching of its two behaviours: spotting, losing track,
// readiness after the power-up, and a disabled AI.
#include <gtest/gtest.h>

#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "platform/anim/Animator.h"
#include "tests/droids/core/DroidRig.h"

namespace {

using droid_test::Droid;
using droid_test::DroidOptions;
using droid_test::DroidWorld;
using droid_test::IdleBehaviour;
using platform::Vector3;

// Holds one world with a player and a droid. The raw pointers belong to the scene and stay null
// until make() has run, so each test calls make() first.
class AITest : public ::testing::Test {
 protected:
  // Puts the droid at (0, 1, 0) with a detection radius of 5, so a player at z = 20 starts outside
  // the zone and one moved to z = 4 stands inside it. The two frames let the components start
  // before the checks.
  void make(const Vector3& playerAt, float powerUp = 0) {
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      player = DroidWorld::player(s, playerAt);
      DroidOptions options;
      options.position = {0, 1, 0};
      options.powerUp = powerUp;
      options.detectionRadius = 5;
      droid = DroidWorld::droid<IdleBehaviour, IdleBehaviour>(s, options);
    });
    world.frames(2);
  }

  DroidWorld world;
  platform::GameObject* player = nullptr;
  Droid droid;
};

TEST_F(AITest, WiresItsDroidWhenCreated) {
  make({0, 1, 20});
  EXPECT_EQ(droid.ai->character(), &droid.body->transform());
  EXPECT_EQ(droid.ai->spawnPos(), Vector3(0, 1, 0));
  EXPECT_EQ(droid.ai->animator(), droid.animator);
  EXPECT_EQ(droid.ai->sight(), droid.sight);
  EXPECT_EQ(droid.ai->motor(), static_cast<IMovementMotor*>(droid.motor));
  EXPECT_EQ(droid.ai->weapon(), static_cast<IWeapon*>(droid.weapon));
  EXPECT_FALSE(droid.ai->SupportsNavMesh());
  EXPECT_EQ(droid.attack->ai(), droid.ai);
  EXPECT_EQ(droid.attack->player(), &player->transform());
}

TEST_F(AITest, EnteringTheDetectionZoneSpotsPowersUpAndAttacks) {
  make({0, 1, 20}, 0.1f);
  EXPECT_TRUE(droid.ai->IsReturning());
  EXPECT_FALSE(droid.ai->IsActive());

  player->transform().setPosition({0, 1, 4});
  world.frames(2);
  EXPECT_TRUE(droid.ai->IsAttacking());
  EXPECT_FALSE(droid.ai->IsReturning());
  EXPECT_TRUE(droid.ai->IsActive());
  EXPECT_FALSE(droid.ai->IsReady()) << "still powering up";
  EXPECT_TRUE(droid.ai->IsOffline());
  // With frames of 0.02 s, the two frames above stay short of the 0.1 s power-up, while these ten
  // add 0.2 s and outlast it.
  world.frames(10);
  EXPECT_TRUE(droid.ai->IsReady());
  EXPECT_FALSE(droid.ai->IsOffline());
}

TEST_F(AITest, SpottingAndLosingTrackTwiceChangeNothingMoreThanOnce) {
  make({0, 1, 20});
  droid.ai->OnSpotted();
  // Takes the power away while the attack behaviour stays on, so the IsActive check below passes
  // only if the second OnSpotted asks for power again.
  droid.ai->Activate(false);
  droid.ai->OnSpotted();  // attack already on: only the power is asked for again
  EXPECT_TRUE(droid.ai->IsActive());
  EXPECT_TRUE(droid.ai->IsAttacking());

  droid.ai->OnLostTrack();
  EXPECT_TRUE(droid.ai->IsReturning());
  EXPECT_FALSE(droid.ai->IsAttacking());
  EXPECT_TRUE(droid.ai->IsActive()) << "losing track leaves the power to the return behaviour";
  droid.ai->OnLostTrack();
  EXPECT_TRUE(droid.ai->IsReturning());
}

TEST_F(AITest, ADisabledAISwitchesBothBehavioursOff) {
  make({0, 1, 20});
  droid.ai->OnSpotted();
  // The droid was spotted first, so its attack behaviour was on and there is something to switch
  // off.
  droid.ai->setEnabled(false);
  EXPECT_FALSE(droid.attack->enabled());
  EXPECT_FALSE(droid.rest->enabled());
}

TEST_F(AITest, OnlyThePlayersOwnVolumeSpots) {
  make({0, 1, 20});
  // A volume of the player's on a child object carries the tag's object as parent, not itself.
  platform::GameObject* part = world.engine.activeScene().createObject("arm", &player->transform());
  part->addComponent<platform::BoxCollider>(Vector3(0.5f));
  // With the player's own box off, the arm's box is the one volume of the player's that can enter
  // the zone.
  player->getComponent<platform::BoxCollider>()->setEnabled(false);
  player->transform().setPosition({0, 1, 4});
  world.frames(3);
  EXPECT_FALSE(droid.ai->IsAttacking());
}

}  // namespace
