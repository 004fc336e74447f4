// Contact and trigger reports: who hears them, how often, and when they stop.
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, SpherePassingThroughTriggerEntersAndExitsOnce) {
  GameObject* zone = object("zone", Vector3(0, 0, 0));
  zone->addComponent<BoxCollider>(Vector3(4))->setTrigger(true);
  zone->addComponent<Recorder>();
  GameObject* ball = body("ball", Vector3(-6, 0, 0), 0.5f);
  rb(ball).setVelocity(Vector3(5, 0, 0));
  step(150);  // three seconds: 15 units, clean through

  for (GameObject* o : {zone, ball}) {
    SCOPED_TRACE(o->name());
    const char* other = o == zone ? "ball" : "zone";
    EXPECT_EQ(rec(o).count(std::string("trigger-enter ") + other), 1);
    EXPECT_EQ(rec(o).count(std::string("trigger-exit ") + other), 1);
    EXPECT_GT(rec(o).count(std::string("trigger-stay ") + other), 10);
    EXPECT_EQ(rec(o).log.front(), std::string("trigger-enter ") + other);
    EXPECT_EQ(rec(o).log.back(), std::string("trigger-exit ") + other);
  }
  EXPECT_NEAR(rb(ball).velocity().x, 5, 1e-4f);  // a trigger stops nothing
}

TEST_F(PhysicsTest, StaticAgainstStaticNeverReports) {
  GameObject* zone = object("zone", Vector3(0));
  zone->addComponent<SphereCollider>(3.0f)->setTrigger(true);
  zone->addComponent<Recorder>();
  GameObject* wall = object("wall", Vector3(1, 0, 0));
  wall->addComponent<BoxCollider>(Vector3(1));
  wall->addComponent<Recorder>();
  step(5);
  EXPECT_TRUE(rec(zone).log.empty());
  EXPECT_TRUE(rec(wall).log.empty());
}

// A fast rocket covers 6 units a step, more than the car is wide: only a swept test sees it.
TEST_F(PhysicsTest, FastRocketHittingCarReportsContactEnter) {
  for (bool continuous : {true, false}) {
    SCOPED_TRACE(continuous);
    GameObject* car = object("car", Vector3(0, 0, 0));
    car->addComponent<BoxCollider>(Vector3(2, 1.5f, 4));
    car->addComponent<Rigidbody>()->setMass(1200);
    rb(car).setUseGravity(false);
    car->addComponent<Recorder>();
    GameObject* rocket = body("rocket", Vector3(-22.5f, 0, 0), 0.1f);
    rb(rocket).setContinuousCollision(continuous);
    rb(rocket).setVelocity(Vector3(300, 0, 0));
    step(8);
    if (continuous) {
      EXPECT_EQ(rec(rocket).count("enter car"), 1);
      EXPECT_EQ(rec(car).count("enter rocket"), 1);
      EXPECT_LT(rocket->transform().position().x, 0);  // stopped on the near side
      EXPECT_EQ(rec(rocket).lastEnter.rigidbody, &rb(car));
      ASSERT_GT(rec(rocket).lastEnter.contactCount, 0);
      EXPECT_LT(rec(rocket).lastEnter.getContact(0).normal.x, -0.9f);  // from the car to it
      EXPECT_GT(rec(rocket).lastEnter.relativeVelocity.x, 250);
    } else {
      EXPECT_TRUE(rec(rocket).log.empty());  // tunnels straight through
    }
    car->destroy();
    rocket->destroy();
    step();
  }
}

TEST_F(PhysicsTest, LandingReportsEnterStayAndExitWithTheGround) {
  GameObject* floor = ground();
  GameObject* box = body("box", Vector3(0, 1, 0), 0, true);
  step(50);
  EXPECT_EQ(rec(box).count("enter ground"), 1);
  EXPECT_EQ(rec(floor).count("enter box"), 1);
  EXPECT_GT(rec(box).count("stay ground"), 5);
  const Collision& landing = rec(box).lastEnter;
  EXPECT_EQ(landing.rigidbody, nullptr);
  EXPECT_EQ(landing.transform, &floor->transform());
  ASSERT_GT(landing.contactCount, 0);
  EXPECT_GT(landing.getContact(0).normal.y, 0.99f);  // up, away from the ground
  EXPECT_LT(landing.relativeVelocity.y, 0);          // it was coming down

  rb(box).addForce(Vector3(0, 10, 0), ForceMode::VelocityChange);  // a hop
  step(10);
  EXPECT_EQ(rec(box).count("exit ground"), 1);
  EXPECT_EQ(rec(floor).count("exit box"), 1);
}

TEST_F(PhysicsTest, IgnoredPairsNeverReportOrTouch) {
  GameObject* floor = ground();
  GameObject* ghost = body("ghost", Vector3(0, 1, 0), 0, true);
  GameObject* box = body("box", Vector3(5, 1, 0), 0, true);
  Physics::ignoreCollision(*ghost->getComponent<Collider>(), *floor->getComponent<Collider>());
  EXPECT_TRUE(Physics::getIgnoreCollision(*floor->getComponent<Collider>(),
                                          *ghost->getComponent<Collider>()));
  step(50);
  EXPECT_TRUE(rec(ghost).log.empty());
  EXPECT_LT(ghost->transform().position().y, -1.0f);  // fell through
  EXPECT_EQ(rec(floor).count("enter ghost"), 0);
  EXPECT_EQ(rec(floor).count("enter box"), 1);       // others still land

  // Ignoring a pair that already touches silences it from then on.
  Physics::ignoreCollision(*box->getComponent<Collider>(), *floor->getComponent<Collider>());
  rec(box).log.clear();
  step(20);
  EXPECT_TRUE(rec(box).log.empty());
}

TEST_F(PhysicsTest, BodyMadeInactiveStopsReporting) {
  GameObject* floor = ground();
  GameObject* box = body("box", Vector3(0, 0.5f, 0), 0, true);
  step(5);
  ASSERT_GT(rec(box).count("stay ground"), 0);
  box->setActive(false);
  rec(floor).log.clear();
  step(20);
  EXPECT_TRUE(rec(floor).log.empty());
  EXPECT_EQ(physics.bodyCount(), 0);

  box->setActive(true);  // back: touching again is a new contact
  step(3);
  EXPECT_EQ(rec(floor).count("enter box"), 1);
}

// Reports go to the volume's object and to its body's object; a callback may remove things.
TEST_F(PhysicsTest, ChildTriggerReportsToBodyAndCallbacksMayDeactivate) {
  struct Deactivator : Component {
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
  };
  GameObject* droid = body("droid", Vector3(0, 0, 0));
  GameObject* eye = scene->createObject("eye", &droid->transform());
  eye->transform().setLocalPosition(Vector3(0, 0, 3));
  eye->addComponent<SphereCollider>(1.0f)->setTrigger(true);
  eye->addComponent<Recorder>();
  eye->addComponent<Deactivator>();
  GameObject* player = body("player", Vector3(0, 0, 6));
  rb(player).setVelocity(Vector3(0, 0, -5));
  step(30);
  EXPECT_EQ(rec(eye).count("trigger-enter player"), 1);
  EXPECT_EQ(rec(droid).count("trigger-enter player"), 1);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_EQ(rec(eye).count("trigger-exit player"), 0);   // leaving the world is not an exit
}

TEST_F(PhysicsTest, GrowingSphereTriggerCatchesWhatIsNowInside) {
  GameObject* zone = object("zone", Vector3(0));
  auto* sphere = zone->addComponent<SphereCollider>(1.0f);
  sphere->setTrigger(true);
  zone->addComponent<Recorder>();
  body("player", Vector3(0, 0, 3));
  step(3);
  EXPECT_TRUE(rec(zone).log.empty());
  sphere->setRadius(3.3f);
  step(3);
  EXPECT_EQ(rec(zone).count("trigger-enter player"), 1);
  sphere->setRadius(3.5f);  // still inside: no new entry
  step(3);
  EXPECT_EQ(rec(zone).count("trigger-enter player"), 1);
  EXPECT_EQ(rec(zone).count("trigger-exit player"), 0);
}

}  // namespace
}  // namespace physics_test
