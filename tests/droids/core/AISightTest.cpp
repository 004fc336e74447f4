// The droid's sight: the view cone test, what hides the player, the player's geometry, and a
// player that changes form or is missing.
#include <gtest/gtest.h>

#include <cmath>

#include "droids/core/AI.h"
#include "droids/core/AISight.h"
#include "droids/core/Sight.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/droids/core/DroidRig.h"

namespace {

using droid_test::Droid;
using droid_test::DroidOptions;
using droid_test::DroidWorld;
using droid_test::IdleBehaviour;
using platform::Bounds;
using platform::Vector3;

TEST(SightTest, TheConeCountsTheCentreTopOrBottomAndTheRangeBandTheCentre) {
  // An eye at the origin looking along +z with a 60-degree cone, seeing from 2 to 20.
  struct Case {
    const char* what;
    Bounds box;
    bool visible;
  };
  const Case cases[] = {
      {"centre ahead", {{0, 0, 10}, {0.5f, 1, 0.5f}}, true},
      {"hull beside the cone", {{8, 0, 10}, {0.5f, 1, 0.5f}}, false},
      {"only the top reaches in", {{0, -8, 10}, {0.5f, 6, 0.5f}}, true},
      {"only the bottom reaches in", {{0, 8, 10}, {0.5f, 6, 0.5f}}, true},
      {"closer than near", {{0, 0, 1.5f}, {0.5f, 1, 0.5f}}, false},
      {"farther than far", {{0, 0, 20.5f}, {0.5f, 1, 0.5f}}, false},
      {"behind", {{0, 0, -10}, {0.5f, 1, 0.5f}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sight::IsVisible(c.box, Vector3(0), Vector3(0, 0, 1), 60, 2, 20), c.visible);
  }
  // Full visibility needs every corner: a tall box reaching in with its top only is not.
  EXPECT_FALSE(Sight::IsVisibleFull(cases[2].box, Vector3(0), Vector3(0, 0, 1), 60, 2, 20));
  EXPECT_TRUE(Sight::IsVisibleFull(cases[0].box, Vector3(0), Vector3(0, 0, 1), 60, 2, 20));
}

class AISightTest : public ::testing::Test {
 protected:
  // A droid at the origin facing +z (its sight on the body), the player `playerAt`.
  void make(const Vector3& playerAt, bool wall = false, bool zone = false) {
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      player = DroidWorld::player(s, playerAt);
      if (wall) DroidWorld::staticBox(s, "wall", {0, 1, 5}, {4, 4, 0.5f});
      if (zone) {
        platform::GameObject* z = DroidWorld::staticBox(s, "zone", {0, 1, 5}, {4, 4, 0.5f});
        z->getComponent<platform::BoxCollider>()->setTrigger(true);
      }
      DroidOptions options;
      options.detectionRadius = 3;
      droid = DroidWorld::droid<IdleBehaviour, IdleBehaviour>(s, options);
    });
    world.frames(2);
  }

  DroidWorld world;
  platform::GameObject* player = nullptr;
  Droid droid;
};

TEST_F(AISightTest, WallsHideThePlayerZonesDoNot) {
  struct Case {
    const char* what;
    bool wall, zone, visible;
  };
  for (Case c : {Case{"open ground", false, false, true}, Case{"a wall", true, false, false},
                 Case{"a trigger zone", false, true, true}}) {
    SCOPED_TRACE(c.what);
    make({0, 1, 10}, c.wall, c.zone);
    EXPECT_EQ(droid.sight->playerVisible(), c.visible);
    EXPECT_EQ(droid.ai->CanSeePlayer(), c.visible);
  }
}

// A car's volume rides above its pivot: the ray to the pivot passes under it to the road, so the
// sight also looks for the volume's centre (a wall still hides it).
TEST_F(AISightTest, APlayerWhoseVolumeRidesAboveItsPivotIsSeenUnlessWalled) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "a wall" : "open ground");
    make({0, 0, 10}, wall);
    auto* body = player->getComponent<platform::BoxCollider>();
    body->setSize({2.2f, 1.2f, 4.4f});
    body->setCenter({0, 1.2f, 0});
    world.frames(2);
    EXPECT_EQ(droid.sight->playerVisible(), !wall);
  }
}

TEST_F(AISightTest, APlayerWhoseVolumeSitsOnAChildIsNeverVisible) {
  make({0, 1, 10});
  platform::GameObject* hull =
      world.engine.activeScene().createObject("hull", &player->transform());
  hull->addComponent<platform::BoxCollider>(Vector3(1, 2, 1));
  player->getComponent<platform::BoxCollider>()->setEnabled(false);
  world.frames(2);
  EXPECT_FALSE(droid.sight->playerVisible());
}

TEST_F(AISightTest, ThePlayersGeometryFromTheEye) {
  make({10, 1, 0});  // due east, at the eye's height
  const Vector3 short05 = droid.sight->GetPlayerNearestDirection(0.5f);
  EXPECT_NEAR(short05.x, 9.5f, 1e-4f);
  EXPECT_NEAR(short05.y, 0, 1e-4f);
  EXPECT_NEAR(short05.z, 0, 1e-4f);
  EXPECT_EQ(droid.sight->playerDirection(), Vector3(10, 0, 0));
  EXPECT_TRUE(droid.sight->CanHearPlayer());
  EXPECT_FALSE(droid.sight->IsPlayerDead()) << "a player without droid-style health is alive";

  // Straight above: no horizontal line of approach, but nothing that is not a number.
  player->transform().setPosition({0, 9, 0});
  world.frames(1);
  const Vector3 above = droid.sight->GetPlayerNearestDirection(0.5f);
  EXPECT_TRUE(std::isfinite(above.x) && std::isfinite(above.y) && std::isfinite(above.z));
  EXPECT_NEAR(above.y, 8, 1e-4f);
}

TEST_F(AISightTest, AfterAFormChangeTheNewFormIsSeenAndSpotted) {
  make({0, 1, 10});
  ASSERT_EQ(droid.sight->player(), &player->transform());
  // The robot becomes a car: the old form is switched off, the new one, tagged alike, appears.
  platform::GameObject* car =
      DroidWorld::player(world.engine.activeScene(), {1, 1, 12}, false, "car");
  player->setActive(false);
  world.frames(1);
  EXPECT_EQ(droid.sight->player(), &car->transform());
  EXPECT_TRUE(droid.sight->playerVisible());

  car->transform().setPosition({0, 1, 2});
  world.frames(2);
  EXPECT_TRUE(droid.ai->IsAttacking());
}

TEST_F(AISightTest, WithoutAPlayerTheSightSeesNothingAtZero) {
  make({0, 1, 10});
  player->setActive(false);
  EXPECT_EQ(droid.sight->player(), nullptr);
  EXPECT_FALSE(droid.sight->playerVisible());
  EXPECT_FALSE(droid.sight->CanHearPlayer());
  EXPECT_FALSE(droid.sight->IsPlayerDead());
  EXPECT_EQ(droid.sight->playerDirection(), Vector3(0));
  EXPECT_EQ(droid.sight->playerVelocity(), Vector3(0));
  EXPECT_EQ(droid.sight->GetPlayerNearestDirection(0.5f), Vector3(0));
  world.frames(2);  // and nothing faults in play
}

}  // namespace
