// Contact and trigger reports: who hears them, how often, and when they stop.
#include <stdexcept>

#include "platform/core/HookError.h"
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
  EXPECT_EQ(rec(floor).count("enter box"), 1);  // others still land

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
  EXPECT_EQ(rec(eye).count("trigger-exit player"), 0);  // leaving the world is not an exit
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

// Every way a trigger pair can begin: something moving onto the other, or made where the other
// already is (a body long at rest included), and end when one of them is moved away.
TEST_F(PhysicsTest, TriggerPairsBeginAndEndWhicheverSideJoinsOrMoves) {
  enum Kind { StaticSolid, StaticTrigger, KinematicTrigger, DynamicSolid };
  struct Case {
    const char* what;
    Kind mover, other;
    int restFrames;  // > 0: the other waits this long, then the mover is made on top of it
  };
  const Case cases[] = {
      {"kinematic trigger onto scenery", KinematicTrigger, StaticSolid, 0},
      {"kinematic trigger onto a zone", KinematicTrigger, StaticTrigger, 0},
      {"kinematic trigger onto a kinematic trigger", KinematicTrigger, KinematicTrigger, 0},
      {"body onto a zone", DynamicSolid, StaticTrigger, 0},
      {"zone made on a resting body", StaticTrigger, DynamicSolid, 60},
      {"body made in a zone", DynamicSolid, StaticTrigger, 2},
      {"kinematic trigger made on a resting body", KinematicTrigger, DynamicSolid, 60},
  };
  auto make = [this](const char* name, Kind kind, const Vector3& at) {
    GameObject* o = object(name, at);
    o->addComponent<BoxCollider>(Vector3(2))
        ->setTrigger(kind == StaticTrigger || kind == KinematicTrigger);
    if (kind == KinematicTrigger) o->addComponent<Rigidbody>()->setKinematic(true);
    if (kind == DynamicSolid) o->addComponent<Rigidbody>()->setUseGravity(false);
    o->addComponent<Recorder>();
    return o;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = &engine.replaceActiveScene(c.what, 0, nullptr);
    GameObject* other = make("other", c.other, Vector3(0));
    GameObject* mover = nullptr;
    if (c.restFrames > 0) {
      step(c.restFrames);
      mover = make("mover", c.mover, Vector3(0.5f, 0, 0));
    } else {
      mover = make("mover", c.mover, Vector3(-10, 0, 0));
      step(2);
      mover->transform().setPosition(Vector3(0.5f, 0, 0));
    }
    step(3);
    EXPECT_EQ(rec(other).count("trigger-enter mover"), 1);
    EXPECT_EQ(rec(mover).count("trigger-enter other"), 1);
    mover->transform().setPosition(Vector3(20, 0, 0));
    step(3);
    EXPECT_EQ(rec(other).count("trigger-exit mover"), 1);
    EXPECT_EQ(rec(other).log.back(), "trigger-exit mover");
  }
}

// Nobody listens to a resting crate, so its contacts go unreported; a listener added later, on
// its body's object or on the scenery, hears the contact from the next step on.
TEST_F(PhysicsTest, AListenerAddedDuringAContactHearsItFromTheNextStep) {
  struct TriggerEar : Component {
    int stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
  };
  GameObject* floor = object("floor", Vector3(0, -0.5f, 0));
  floor->addComponent<BoxCollider>(Vector3(20, 1, 20));
  GameObject* crate = object("crate", Vector3(0, 0.5f, 0));
  crate->addComponent<Rigidbody>();
  GameObject* side = scene->createObject("side", &crate->transform());
  side->addComponent<BoxCollider>(Vector3(1));
  GameObject* zone = object("zone", Vector3(0, 0.5f, 0));
  zone->addComponent<SphereCollider>(2.0f)->setTrigger(true);
  step(5);

  auto* onBody = crate->addComponent<Recorder>();
  auto* ear = floor->addComponent<TriggerEar>();  // hears no contacts
  step(1);
  EXPECT_EQ(onBody->count("stay floor"), 1);
  EXPECT_EQ(onBody->count("trigger-stay zone"), 1);
  EXPECT_EQ(ear->stays, 0);
  auto* onFloor = floor->addComponent<Recorder>();
  step(1);
  EXPECT_EQ(onFloor->count("stay side"), 1);
}

// Many pairs touching at once, made in an order unlike their ids', while half of them come and
// go together: the lasting ones enter once and never leave, the others enter on every return
// (a volume switched off sends no exit).
TEST_F(PhysicsTest, ManyPairsChangingTogetherEachReportOnce) {
  constexpr int kZones = 40, kReturns = 5;
  std::vector<GameObject*> zones, lasting, coming;
  for (int i = 0; i < kZones; ++i) {
    const int column = i % 8, row = i / 8;
    GameObject* zone =
        object("zone", Vector3(static_cast<float>(column * 3), 0, static_cast<float>(row * 3)));
    zone->addComponent<BoxCollider>(Vector3(2))->setTrigger(true);
    zone->addComponent<Recorder>();
    zones.push_back(zone);
  }
  for (int i = kZones - 1; i >= 0; --i) {
    const Vector3 at = zones[static_cast<size_t>(i)]->transform().position();
    GameObject* stays = body("lasting", at + Vector3(-0.4f, 0, 0));
    GameObject* goes = body("coming", at + Vector3(0.4f, 0, 0));
    rb(stays).setKinematic(true);
    rb(goes).setKinematic(true);
    lasting.push_back(stays);
    coming.push_back(goes);
  }
  step(3);
  for (int r = 0; r < kReturns; ++r) {
    for (GameObject* c : coming) c->setActive(false);
    step(3);
    for (GameObject* c : coming) c->setActive(true);
    step(3);
  }
  for (GameObject* zone : zones) {
    EXPECT_EQ(rec(zone).count("trigger-enter lasting"), 1);
    EXPECT_EQ(rec(zone).count("trigger-enter coming"), 1 + kReturns);
    EXPECT_EQ(rec(zone).count("trigger-exit lasting"), 0);
    EXPECT_EQ(rec(zone).count("trigger-exit coming"), 0);
  }
}

// What a trigger callback throws leaves the step naming the object and the callback.
class ThrowsOnEnter : public Component {
 public:
  void onTriggerEnter(Collider&) override { throw std::runtime_error("no entry"); }
};

TEST_F(PhysicsTest, AnExceptionFromATriggerCallbackNamesTheObjectAndTheCallback) {
  GameObject* zone = object("zone", Vector3(0, 0, 0));
  zone->addComponent<BoxCollider>(Vector3(4))->setTrigger(true);
  zone->addComponent<ThrowsOnEnter>();
  body("ball", Vector3(0, 0, 0), 0.5f);
  try {
    step(5);
    FAIL() << "nothing left the step";
  } catch (const HookError& e) {
    EXPECT_EQ(e.where(), "zone");
    EXPECT_EQ(e.hook(), "onTriggerEnter");
    EXPECT_STREQ(e.what(), "no entry");
  }
}

}  // namespace
}  // namespace physics_test
