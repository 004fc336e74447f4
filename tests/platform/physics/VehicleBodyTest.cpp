// A four-wheeled car on the ground: it stands on its wheels, drives, steers and brakes.
#include "platform/physics/VehicleBody.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class VehicleTest : public PhysicsTest {
 protected:
  GameObject* car = nullptr;
  VehicleBody* vehicle = nullptr;

  void SetUp() override {
    PhysicsTest::SetUp();
    ground();
    car = object("car", Vector3(0, 1.2f, 0));
    car->addComponent<BoxCollider>(Vector3(1.8f, 0.6f, 4));
    car->addComponent<Rigidbody>()->setMass(800);
    vehicle = car->addComponent<VehicleBody>();
    const char* names[] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    const Vector3 spots[] = {
        {-0.9f, -0.5f, 1.4f}, {0.9f, -0.5f, 1.4f}, {-0.9f, -0.5f, -1.4f}, {0.9f, -0.5f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = scene->createObject(names[i], &car->transform());
      w->transform().setLocalPosition(spots[i]);
      VehicleBody::Wheel wheel;
      wheel.objectName = names[i];
      wheel.steered = i < 2;
      wheel.driven = i >= 2;
      vehicle->wheels.push_back(wheel);
    }
    // Wheels are read when the vehicle joins the world: re-enable after setting them.
    vehicle->setEnabled(false);
    vehicle->setEnabled(true);
  }
};

TEST_F(VehicleTest, StandsOnItsWheelsThenDrivesSteersAndBrakes) {
  step(100);
  ASSERT_TRUE(vehicle->ready());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(vehicle->isWheelGrounded(i)) << i;
  EXPECT_GT(car->transform().position().y, 0.6f);  // held up by the springs, not the box
  EXPECT_NEAR(car->transform().position().z, 0, 0.05f);

  vehicle->setEngineForce(3000);
  step(100);
  float z = car->transform().position().z;
  EXPECT_GT(z, 3.0f);
  EXPECT_GT(vehicle->speedKmh(), 10.0f);
  EXPECT_NEAR(car->transform().position().x, 0, 0.1f);

  vehicle->setSteering(20);  // right turn
  step(50);
  EXPECT_GT(car->transform().position().x, 0.5f);
  // The steered wheel points further right than the body.
  Vector3 wheelForward = car->transform().find("wheelFL")->forward();
  Vector3 carForward = car->transform().forward();
  EXPECT_GT(glm::cross(carForward, wheelForward).y, 0.1f);

  vehicle->setSteering(0);
  vehicle->setEngineForce(0);
  vehicle->setBrake(200);
  step(250);
  EXPECT_NEAR(vehicle->speedKmh(), 0, 1.0f);
}

}  // namespace
}  // namespace physics_test
