// The straight-line agent: it reaches its destination, stops at its stopping distance and stays
// on the ground.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.replaceActiveScene("t", 0, [&](Scene& s) {
      body = s.createObject("droid");
      body->transform().setPosition({0, 3, 0});  // dropped above the ground
      agent = body->addComponent<NavMeshAgent>();
    });
  }
  // The ground function is static and shared by all agents, so the ramp one test sets would
  // otherwise still be there for the next.
  void TearDown() override { NavMeshAgent::setGroundHeight({}); }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }

  Runtime runtime;

  Engine& engine = runtime.engine();
  GameObject* body = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationAndStopsWithinStoppingDistance) {
  struct Case {
    Vector3 destination;
    float stoppingDistance;
    float speed;
    float acceleration;
  };
  const Case cases[] = {
      {{10, 0, 0}, 0, 3.5f, 8},
      {{-6, 5, 8}, 2, 5, 20},  // a destination in the air is taken on the ground
      {{0, 0, 20}, 1.5f, 12, 4},
      {{3, 0, 3}, 0.5f, 2, 0},  // no acceleration: full speed at once
  };
  for (const Case& k : cases) {
    // One agent serves all the cases, so it goes back to the origin before each. The expected
    // start distance is measured from there.
    agent->warp({0, 0, 0});
    agent->speed = k.speed;
    agent->acceleration = k.acceleration;
    agent->stoppingDistance = k.stoppingDistance;
    ASSERT_TRUE(agent->setDestination(k.destination));
    const float start = agent->remainingDistance();
    // Distance is taken flat: for (-6, 5, 8) it is the root of 36 + 64, which is 10, and the
    // height of 5 plays no part.
    EXPECT_NEAR(start, glm::length(Vector3(k.destination.x, 0, k.destination.z)), 1e-4f);

    // Keeps the nearest approach over the whole run, so the case without a stopping distance can
    // show that the agent really got to the point.
    float closest = start;
    // 1500 frames of 0.02 s are 30 seconds, far more than any case needs, so what follows checks
    // the agent at rest.
    for (int i = 0; i < 1500; ++i) {
      engine.frame(0.02f);
      EXPECT_LE(glm::length(agent->velocity()), k.speed + 1e-4f);
      closest = std::min(closest, agent->remainingDistance());
    }
    EXPECT_LE(agent->remainingDistance(), k.stoppingDistance + 0.05f) << k.destination.x;
    // The lower bound catches an agent that runs on past its stopping distance. With 10 to go and
    // a stopping distance of 2, it should travel about 8.
    EXPECT_GE(agent->remainingDistance(), k.stoppingDistance - 0.05f) << k.destination.x;
    EXPECT_EQ(agent->velocity(), vec::zero);
    EXPECT_EQ(body->transform().position().y, 0.0f);
    if (k.stoppingDistance == 0) {
      EXPECT_NEAR(closest, 0.0f, 1e-4f);
    }
  }
}

TEST_F(NavMeshAgentTest, FacesWhereItGoesAndHoldsWhenStopped) {
  // Turning this fast, the agent completes the quarter turn well within the ten frames below.
  agent->angularSpeed = 3600;
  agent->setDestination({10, 0, 0});
  frames(10);
  EXPECT_NEAR(body->transform().eulerAngles().y, 90.0f, 0.5f);
  EXPECT_GT(body->transform().position().x, 0.0f);

  // Stopping is immediate, with no slowing down, but the path is kept: once the flag is cleared
  // the agent goes on without a new setDestination.
  agent->isStopped = true;
  const Vector3 held = body->transform().position();
  frames(10);
  EXPECT_EQ(body->transform().position(), held);
  EXPECT_EQ(agent->velocity(), vec::zero);
  agent->isStopped = false;
  frames(400);
  EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, MoveByAnOffsetFollowsTheGround) {
  NavMeshAgent::setGroundHeight([](const Vector3& p) { return p.x * 0.5f; });  // a ramp
  agent->baseOffset = 0.25f;
  agent->warp({0, 0, 0});
  agent->setDestination({8, 0, 0});
  // The ramp is x * 0.5 high, so x = 8 gives 4. The base offset of 0.25 is not part of the
  // destination.
  EXPECT_NEAR(agent->destination().y, 4.0f, 1e-6f);

  agent->move({2, 0, 0});  // one unit per frame, as the walker pushes it
  // The height comes from the ground, not from the offset passed in: 2 * 0.5 for the ramp plus
  // 0.25 base offset is 1.25.
  EXPECT_EQ(body->transform().position(), Vector3(2, 1.25f, 0));
  // 8 - 2 = 6 measured flat; along the slope it would be about 6.7.
  EXPECT_NEAR(agent->remainingDistance(), 6.0f, 1e-5f);
  agent->resetPath();
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  frames(5);
  EXPECT_EQ(body->transform().position(), Vector3(2, 1.25f, 0));
}

TEST_F(NavMeshAgentTest, SnapsToTheGroundAndFollowsTeleports) {
  // A single frame brings the body from its starting height of 3 down to the ground.
  frames(1);
  EXPECT_EQ(body->transform().position(), Vector3(0, 0, 0));
  body->transform().setPosition({5, 2, 5});  // moved by game code
  agent->setDestination({5, 0, 10});
  // Measured from where the object was just put, before any frame has run. From the agent's old
  // place at the origin it would be about 11.2.
  EXPECT_NEAR(agent->remainingDistance(), 5.0f, 1e-5f);
  frames(1);
  EXPECT_EQ(body->transform().position().y, 0.0f);
  EXPECT_GT(body->transform().position().z, 5.0f);

  agent->updatePosition = false;  // only the agent's own position moves
  const Vector3 held = body->transform().position();
  frames(20);
  EXPECT_EQ(body->transform().position(), held);
  // The agent walks on by itself while the object stays put, so from here on the two positions
  // differ.
  EXPECT_GT(agent->nextPosition().z, held.z);
}

TEST_F(NavMeshAgentTest, ADisabledAgentTakesNoDestination) {
  agent->setEnabled(false);
  EXPECT_FALSE(agent->setDestination({4, 0, 0}));
  // The refused call must leave no path behind that the agent could take up once enabled.
  EXPECT_FALSE(agent->hasPath());
}

}  // namespace
