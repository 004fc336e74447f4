// The return and rest behaviours: going home and powering down, patrolling a route, walking home
// with an agent, and the static turret's head.
#include <gtest/gtest.h>

#include <vector>

#include "droids/behaviours/HoverAttackMoveController.h"
#include "droids/behaviours/PatrolRoute.h"
#include "droids/behaviours/ReturnMoveController.h"
#include "droids/behaviours/StaticAttackController.h"
#include "droids/behaviours/StaticReturnController.h"
#include "droids/core/AI.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/droids/core/DroidRig.h"

namespace {

using droid_test::Droid;
using droid_test::DroidOptions;
using droid_test::DroidWorld;
using platform::Vector3;
namespace math = platform::math;

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ReturnTest : public ::testing::Test {
 protected:
  // A hovering droid made at the origin, the player far away (it never spots by itself).
  void make(DroidOptions options = {}, std::vector<Vector3> route = {}, bool pingPong = false) {
    // Position and detection radius are overwritten, so a test can only choose the other options.
    options.position = {0, 1, 0};
    options.detectionRadius = 0.1f;
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      DroidWorld::player(s, {0, 1, 30});
      droid = DroidWorld::droid<HoverAttackMoveController, ReturnMoveController>(s, options);
      // Without a route the behaviour's patrolRoute is left alone, and the droid goes home instead
      // of patrolling.
      if (!route.empty()) {
        patrol = DroidWorld::object(s, "route", {0, 0, 0})->addComponent<PatrolRoute>();
        // The points are filled in while the scene is being built, before the first frame runs.
        patrol->points = route;
        patrol->pingPong = pingPong;
        rest().patrolRoute = patrol;
      }
    });
    world.frames(1);
  }
  // Valid only after make(), which builds the droid with this return type; the cast is not
  // checked.
  ReturnMoveController& rest() const { return *static_cast<ReturnMoveController*>(droid.rest); }
  // It attacked, was carried to `at`, and lost track there.
  void loseTrackAt(const Vector3& at) {
    // The order matters: a frame of attacking comes first, and the droid is moved before it loses
    // track, so the return starts from the new place. No frame of the return has run when this
    // ends.
    droid.ai->OnSpotted();
    world.frames(1);
    droid.body->transform().setPosition(at);
    droid.ai->OnLostTrack();
  }

  DroidWorld world;
  Droid droid;
  PatrolRoute* patrol = nullptr;
};

TEST_F(ReturnTest, GoesHomeSlowingInsideTheLastUnitAndPowersDownWithinATenth) {
  struct Case {
    float away;
    float speed;  // length of the movement written
    bool home;
  };
  // Beyond one unit the movement has full length 1; inside it the length equals the distance, so
  // 0.5 away gives 0.5. At 0.05, within a tenth, the droid counts as home and stops.
  for (Case c : {Case{5, 1, false}, Case{0.5f, 0.5f, false}, Case{0.05f, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.away << " from home");
    make();
    loseTrackAt({c.away, 1.4f, 0});  // the height does not count
    world.frames(1);
    EXPECT_NEAR(math::magnitude(droid.motor->direction), c.speed, 1e-4f);
    // Arriving switches off both the return behaviour and the droid; until then both stay on.
    EXPECT_EQ(droid.rest->enabled(), !c.home);
    EXPECT_EQ(droid.ai->IsActive(), !c.home);
    if (c.home) {
      EXPECT_EQ(droid.motor->target, Vector3(0));
    } else {
      EXPECT_LT(droid.motor->direction.x, 0) << "toward home";
    }
  }
}

TEST_F(ReturnTest, PatrolsForwardAndBackOrRoundAgain) {
  const std::vector<Vector3> abc = {{0, 1, 5}, {5, 1, 5}, {5, 1, 0}};
  struct Case {
    bool pingPong;
    std::vector<int> visits;
  };
  // Ping-pong turns round at the last point without visiting it twice, 0 1 2 1 0, while the round
  // route goes from 2 straight to 0. Seven visits cover the turn at both ends.
  for (const Case& c : {Case{true, {0, 1, 2, 1, 0, 1, 2}}, Case{false, {0, 1, 2, 0, 1, 2, 0}}}) {
    SCOPED_TRACE(c.pingPong ? "ping-pong" : "round");
    make({}, abc, c.pingPong);
    // It loses track right on point 0, which is also the first point it heads for.
    loseTrackAt({0, 1, 5});
    std::vector<int> visited;
    for (int i = 0; i < static_cast<int>(c.visits.size()); ++i) {
      // Read before the droid is put on the point, because the frame that notices the arrival
      // moves nextPatrolPoint on.
      const int heading = rest().nextPatrolPoint;
      visited.push_back(heading);
      droid.body->transform().setPosition(patrol->GetPoint(heading));  // arrives
      world.frames(1);
    }
    EXPECT_EQ(visited, c.visits);
    EXPECT_TRUE(droid.rest->enabled()) << "a patrol never ends by itself";
    EXPECT_TRUE(droid.ai->IsActive());
  }
}

// With a single point there is no neighbour to go to, so in both modes the index has to stay 0 and
// never step outside the route.
TEST_F(ReturnTest, AOnePointRouteHoldsAtItsPoint) {
  for (bool pingPong : {true, false}) {
    SCOPED_TRACE(pingPong ? "ping-pong" : "round");
    make({}, {{3, 1, 0}}, pingPong);
    loseTrackAt({2.9f, 1, 0});
    world.frames(20);
    EXPECT_EQ(rest().nextPatrolPoint, 0);
    EXPECT_GT(droid.motor->direction.x, 0) << "it keeps to its point";
    // The droid was put 0.1 short of its point, so the movement is slowed by distance and far from
    // full speed.
    EXPECT_LT(droid.motor->direction.x, 0.2f);
  }
}

// A stopping distance of zero leaves the agent no margin of its own, yet the droid must still
// notice that it is home.
TEST_F(ReturnTest, WithAnAgentItArrivesHomeEvenAtStoppingDistanceZero) {
  DroidOptions walking;
  walking.agent = true;
  make(walking);
  droid.agent->stoppingDistance = 0;
  loseTrackAt({4, 1, 0});
  // The way home is 4 units and this time allows for 21, so a droid still returning afterwards is
  // stuck, not slow.
  world.frames(300);  // 6 s at 3.5 units a second
  EXPECT_FALSE(droid.rest->enabled());
  EXPECT_FALSE(droid.ai->IsActive());
  EXPECT_NEAR(droid.body->transform().position().x, 0, 0.1f);
}

// The turret's attack and return behaviours share one head object, a child of the body: one aims
// it at the player and the other eases it back.
class StaticTurretTest : public ::testing::Test {
 protected:
  void make(const Vector3& playerAt, float rotationAngle) {
    world.build([&](platform::Scene& s) {
      DroidWorld::ground(s);
      player = DroidWorld::player(s, playerAt);
      DroidOptions options;
      options.position = {0, 1, 0};
      options.detectionRadius = 0.1f;
      droid = DroidWorld::droid<StaticAttackController, StaticReturnController>(s, options);
      head = s.createObject("head", &droid.body->transform());
      auto* aim = static_cast<StaticAttackController*>(droid.attack);
      aim->head = head;
      aim->rotationAngle = rotationAngle;
      aim->rotationSpeed = 1000;  // turns all the way each frame
      static_cast<StaticReturnController*>(droid.rest)->head = head;
    });
    world.frames(1);
    // Spotting is done by hand because the detection radius is too small for the player's
    // distance; the two frames after it let the attack aim and fire.
    droid.ai->OnSpotted();
    world.frames(2);
  }

  DroidWorld world;
  platform::GameObject* player = nullptr;
  platform::GameObject* head = nullptr;
  Droid droid;
};

TEST_F(StaticTurretTest, TurnsOnlyWithinHalfItsArcAndFires) {
  struct Case {
    float bearing;  // degrees from the droid's facing
    bool turns;
  };
  // An arc of 90 degrees reaches 45 to either side, so 44 is still followed and 60 is not.
  for (Case c : {Case{30, true}, Case{44, true}, Case{60, false}, Case{120, false}}) {
    SCOPED_TRACE(testing::Message() << c.bearing << " degrees");
    const float a = c.bearing * math::kDeg2Rad;
    // The player stands 10 away at the given bearing: 30 degrees puts it at about (5, 1, 8.66).
    make({10 * std::sin(a), 1, 10 * std::cos(a)}, 90);
    const Vector3 forward = head->transform().forward();
    // No angle exceeds 180, so for the cases that do not turn this check cannot fail; the next
    // line holds those to facing straight ahead.
    EXPECT_NEAR(math::angle(forward, {std::sin(a), 0, std::cos(a)}), 0, c.turns ? 1 : 181);
    if (!c.turns) expectNear(forward, {0, 0, 1});
    // The weapon fires in each case, even when the head cannot turn to the player.
    EXPECT_GT(droid.weapon->fired, 0);
  }
}

TEST_F(StaticTurretTest, ResumesRestPoweredDownWithItsHeadEasedBack) {
  // A full arc reaches 180 degrees to either side, so the head can turn to the player due east.
  make({10, 1, 0}, 360);
  ASSERT_NEAR(head->transform().forward().x, 1, 1e-3f);
  droid.ai->OnLostTrack();
  // Checked before another frame runs: losing track powers the turret down at once, as it has no
  // way home to travel.
  EXPECT_FALSE(droid.ai->IsActive());
  // The head goes on easing back for these 6 s although the droid is already powered down.
  world.frames(300);
  expectNear(head->transform().forward(), {0, 0, 1}, 1e-2f);
  EXPECT_TRUE(droid.rest->enabled()) << "rest never ends by itself";
}

}  // namespace
