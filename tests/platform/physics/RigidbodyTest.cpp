// Bodies: forces in their four modes, gravity, kinematic bodies, blasts, and poses written by
// game code.
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ImpulseOnUnitMassGivesExactlyThatVelocity) {
  GameObject* part = body("part", Vector3(0, 5, 0));
  const Vector3 impulse(-7.25f, 20.0f, 3.5f);
  rb(part).addForce(impulse, ForceMode::Impulse);
  EXPECT_EQ(rb(part).velocity(), impulse);  // at once, not a step later
  step();
  EXPECT_EQ(rb(part).velocity(), impulse);  // nothing else acts on it
}

// Acceleration and velocity change ignore the mass; force and impulse divide by it.
TEST_F(PhysicsTest, ForceModesScaleWithMassAsDocumented) {
  struct Case {
    ForceMode mode;
    float mass;
    float applied;
    float expectedDeltaV;
  };
  const float dt = 0.02f;
  const Case cases[] = {
      {ForceMode::Acceleration, 0.5f, 250, 250 * dt}, {ForceMode::Acceleration, 1, 250, 250 * dt},
      {ForceMode::Acceleration, 40, 250, 250 * dt},   {ForceMode::Force, 5, 250, 250 / 5.0f * dt},
      {ForceMode::Impulse, 4, 10, 10 / 4.0f},         {ForceMode::VelocityChange, 9, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SCOPED_TRACE(c.mass);
    GameObject* o = body("b", Vector3(0, 5, 0));
    rb(o).setMass(c.mass);
    rb(o).addForce(Vector3(0, 0, c.applied), c.mode);
    step();
    EXPECT_NEAR(rb(o).velocity().z, c.expectedDeltaV, 1e-4f);
    step();  // continuous modes last one step only
    EXPECT_NEAR(rb(o).velocity().z, c.expectedDeltaV, 1e-4f);
    o->destroy();
    step();
  }
}

TEST_F(PhysicsTest, AngularAccelerationIgnoresInertiaAndVelocityIsInRadians) {
  GameObject* heavy = body("heavy", Vector3(0, 5, 0));
  rb(heavy).setMass(30);
  rb(heavy).setAngularDrag(0);
  rb(heavy).addTorque(Vector3(0, 100, 0), ForceMode::Acceleration);
  step();
  EXPECT_NEAR(rb(heavy).angularVelocity().y, 100 * 0.02f, 1e-4f);

  // Positive spin about world up turns forward toward right: clockwise seen from above.
  GameObject* spinner = body("spinner", Vector3(5, 5, 0));
  rb(spinner).setAngularDrag(0);
  rb(spinner).setAngularVelocity(Vector3(0, math::kPi / 2, 0));
  step(50);  // one second: a quarter turn
  Vector3 forward = spinner->transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-2f);
  EXPECT_NEAR(forward.z, 0, 1e-2f);
}

TEST_F(PhysicsTest, GravitySwitchHoldsOrDropsTheBody) {
  GameObject* held = body("held", Vector3(0, 10, 0), 0, false);
  GameObject* falling = body("falling", Vector3(5, 10, 0), 0, true);
  step(50);
  EXPECT_EQ(held->transform().position().y, 10.0f);
  EXPECT_NEAR(falling->transform().position().y, 10 - 0.5f * 9.81f, 0.25f);

  rb(held).setUseGravity(true);  // fly mode off: it falls now
  rb(falling).setUseGravity(false);
  float fallingY = falling->transform().position().y;
  float fallingVy = rb(falling).velocity().y;
  step(10);
  EXPECT_LT(held->transform().position().y, 10.0f);
  EXPECT_NEAR(rb(falling).velocity().y, fallingVy, 1e-4f);  // keeps its speed, gains none
  EXPECT_LT(falling->transform().position().y, fallingY);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
  GameObject* frozen = body("frozen", Vector3(0, 3, 0), 0, true);
  Rigidbody& body = rb(frozen);
  body.setKinematic(true);
  body.addForce(Vector3(0, 500, 0), ForceMode::Force);
  body.addForce(Vector3(10, 0, 0), ForceMode::Impulse);
  body.addForce(Vector3(0, 0, 50), ForceMode::Acceleration);
  body.addTorque(Vector3(0, 9, 0), ForceMode::VelocityChange);
  step(20);
  EXPECT_EQ(frozen->transform().position(), Vector3(0, 3, 0));
  EXPECT_EQ(body.velocity(), Vector3(0));

  // Game code moves it; the body goes along and pushes a dynamic box out of the way.
  GameObject* box = this->body("box", Vector3(3, 3, 0));
  for (int i = 1; i <= 40; ++i) {
    frozen->transform().setPosition(Vector3(0.1f * i, 3, 0));
    step();
  }
  EXPECT_NEAR(body.position().x, 4.0f, 1e-5f);
  EXPECT_GT(box->transform().position().x, 4.5f);
  EXPECT_EQ(rec(box).count("enter frozen"), 1);

  body.setKinematic(false);  // released: gravity takes it
  step(10);
  EXPECT_LT(frozen->transform().position().y, 3.0f);
}

TEST_F(PhysicsTest, ExplosionLiftsAndFallsOffWithDistance) {
  GameObject* near = body("near", Vector3(2, 0, 0));
  GameObject* far = body("far", Vector3(6, 0, 0));
  GameObject* outside = body("outside", Vector3(12, 0, 0));
  for (GameObject* o : {near, far, outside})
    rb(o).addExplosionForce(100, Vector3(0, 0, 0), 10, 3, ForceMode::Impulse);
  Vector3 vNear = rb(near).velocity(), vFar = rb(far).velocity();
  EXPECT_GT(vNear.y, 0);  // blast level with the bodies, yet they go up
  EXPECT_GT(vFar.y, 0);
  EXPECT_GT(vNear.x, 0);  // and away from it
  EXPECT_GT(glm::length(vNear), glm::length(vFar));
  // Linear falloff measured to the nearest face: 1.5 and 5.5 units of a 10 unit radius.
  EXPECT_NEAR(glm::length(vNear), 100 * (1 - 1.5f / 10), 1e-3f);
  EXPECT_NEAR(glm::length(vFar), 100 * (1 - 5.5f / 10), 1e-3f);
  EXPECT_EQ(rb(outside).velocity(), Vector3(0));
}

TEST_F(PhysicsTest, PosesWrittenByGameCodePlaceBodiesAndVolumes) {
  GameObject* box = body("box", Vector3(0, 5, 0));
  rb(box).setVelocity(Vector3(1, 0, 0));
  step();
  box->transform().setPosition(Vector3(50, 5, 0));  // placed: keeps its velocity
  step();
  EXPECT_NEAR(box->transform().position().x, 50.02f, 1e-4f);

  // A static wall moved by game code stops rays where it now stands.
  GameObject* wall = object("wall", Vector3(0, 0, 10));
  wall->addComponent<BoxCollider>(Vector3(4, 4, 1));
  step();
  wall->transform().setPosition(Vector3(0, 0, 20));
  step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(PhysicsTest, BodiesAddedAndRemovedAtRunTimeTakeOverTheirVolumes) {
  GameObject* part = object("part", Vector3(0, 5, 0));
  auto* box = part->addComponent<BoxCollider>(Vector3(1));
  GameObject* child = scene->createObject("child", &part->transform());
  child->transform().setLocalPosition(Vector3(0, 0, 2));
  auto* childBox = child->addComponent<BoxCollider>(Vector3(1));
  step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);

  auto* body = part->addComponent<Rigidbody>();  // a wreck part gets a body and a kick
  body->setUseGravity(false);
  body->addForce(Vector3(0, 20, 0), ForceMode::Impulse);
  EXPECT_EQ(box->attachedRigidbody(), body);
  EXPECT_EQ(childBox->attachedRigidbody(), body);
  step(5);
  EXPECT_NEAR(child->transform().position().y, 5 + 20 * 0.1f, 1e-3f);  // the child rides along

  child->transform().setParent(nullptr);  // detached: static scenery again
  step();
  EXPECT_EQ(childBox->attachedRigidbody(), nullptr);

  body->destroy();
  step(2);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  float y = part->transform().position().y;
  step(5);
  EXPECT_EQ(part->transform().position().y, y);  // no body, no motion
}

TEST_F(PhysicsTest, ABodyThatMayNotSleepStaysAwakeAtRest) {
  ground();
  GameObject* sleeper = body("sleeper", Vector3(0, 0.5f, 0), 0, true);
  GameObject* wakeful = body("wakeful", Vector3(3, 0.5f, 0), 0, true);
  rb(wakeful).setSleepingAllowed(false);
  step(200);  // Bullet lets a body rest two seconds before it sleeps
  EXPECT_TRUE(rb(sleeper).isSleeping());
  EXPECT_FALSE(rb(wakeful).isSleeping());
  rb(wakeful).sleep();  // refused
  step(1);
  EXPECT_FALSE(rb(wakeful).isSleeping());

  rb(wakeful).setSleepingAllowed(true);
  step(200);
  EXPECT_TRUE(rb(wakeful).isSleeping());
}

TEST_F(PhysicsTest, FrictionOfBothVolumesSlowsASlidingBox) {
  // Each box slides on its own strip of ground; both sides' friction multiply.
  const float frictions[] = {0.0f, 0.5f, 1.0f};
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 3; ++i) {
    GameObject* strip = object("strip", Vector3(0, -0.5f, i * 5.0f));
    strip->addComponent<BoxCollider>(Vector3(100, 1, 2))->setFriction(frictions[i]);
    GameObject* box = body("box", Vector3(-20, 0.5f, i * 5.0f), 0, true);
    box->getComponent<BoxCollider>()->setFriction(1);
    rb(box).setConstraints(Rigidbody::FreezeRotation);  // slides without tipping over
    step(1);
    boxes.push_back(box);
  }
  for (GameObject* box : boxes) rb(box).setVelocity(Vector3(4, 0, 0));
  step(30);
  EXPECT_NEAR(rb(boxes[0]).velocity().x, 4, 0.05f);  // no grip: it slides on
  // Grip 0.5 × 1 takes about 4.9 m/s a second; grip 1 × 1 stops it within half a second.
  EXPECT_NEAR(rb(boxes[1]).velocity().x, 4 - 9.81f * 0.5f * 0.6f, 0.3f);
  EXPECT_NEAR(rb(boxes[2]).velocity().x, 0, 0.1f);
}

}  // namespace
}  // namespace physics_test
