// The city's scenery stands as static colliders: each level's start point is on a road a ray
// finds, and a box dropped onto the road comes to rest on its surface.
#include <gtest/gtest.h>

#include <string>

#include "content/city/CityParts.h"
#include "mission/RoboTransformControler_KP.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/content/ContentFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr Vector3 kDown{0, -1, 0};
constexpr float kRoadSurface = 0.045f;  // the higher of the two asphalt strips (the other: 0.04)

class CityColliders : public contenttest::ContentTest {
 protected:
  // Loads the city at `level` and returns where the game puts the robot.
  Vector3 load(int level) {
    loadCity(level);
    auto* controller =
        GameObject::findWithTag("controls")->getComponent<RoboTransformControler_KP>();
    return controller->Playerpos[static_cast<std::size_t>(level)]->transform().position();
  }
};

TEST_F(CityColliders, ARayDownFromEveryLevelsStartPointHitsTheRoad) {
  for (int level = 0; level < static_cast<int>(content::city::kStartPoints.size()); ++level) {
    const Vector3 start = load(level);
    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::raycast(start + Vector3(0, 3, 0), kDown, hit, 10))
        << "level " << level;
    EXPECT_EQ(hit.collider->gameObject().name(), "Roads") << "level " << level;
    EXPECT_NEAR(hit.point.y, kRoadSurface, 0.006f) << "level " << level;
    EXPECT_NEAR(hit.point.x, start.x, 1e-3f);
    EXPECT_NEAR(hit.point.z, start.z, 1e-3f);
  }
}

// Every level's road blocks and targets stand out in the street the robot starts in, where a
// ray from the sky meets the road rather than a roof.
TEST_F(CityColliders, EveryLevelsRoadBlocksAndTargetsStandOnTheRoad) {
  for (int level = 0; level < static_cast<int>(content::city::kStartPoints.size()); ++level) {
    load(level);
    auto* controller =
        GameObject::findWithTag("controls")->getComponent<RoboTransformControler_KP>();
    const auto index = static_cast<std::size_t>(level);
    for (const GameObject* group : {controller->Levels[index], controller->targets[index]}) {
      for (const platform::Transform* child : group->transform().children()) {
        const Vector3 at = child->position();
        platform::RaycastHit hit;
        ASSERT_TRUE(platform::Physics::raycast(at + Vector3(0, 150, 0), kDown, hit, 200));
        const GameObject& met = hit.collider->gameObject();
        EXPECT_TRUE(met.name() == "Roads" || met.transform().isChildOf(*child))
            << met.name() << " above level " << level << ": " << child->gameObject().name()
            << " at " << at.x << ", " << at.z;
      }
    }
  }
}

TEST_F(CityColliders, ABoxDroppedOntoTheRoadComesToRestOnIt) {
  // Down the street ahead of the start point, clear of the player's forms standing on it.
  const Vector3 start = load(0) + Vector3(0, 0, 8);
  GameObject* crate = engine.activeScene().createObject("Crate");
  crate->transform().setPosition(start + Vector3(0, 4, 0));
  crate->addComponent<platform::BoxCollider>(Vector3(1));
  crate->addComponent<platform::Rigidbody>();
  for (int i = 0; i < 300; ++i) engine.frame(0.02f);  // six seconds: fallen, rocked, settled

  const platform::Rigidbody& body = *crate->getComponent<platform::Rigidbody>();
  EXPECT_NEAR(crate->transform().position().y, kRoadSurface + 0.5f, 0.03f);
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  // It may bounce a little on landing, never off the asphalt.
  EXPECT_NEAR(crate->transform().position().x, start.x, 0.5f);
  EXPECT_NEAR(crate->transform().position().z, start.z, 0.5f);
}

}  // namespace
