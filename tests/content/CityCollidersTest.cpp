// The city's scenery stands as static colliders: each level's start point is on a road a ray
// finds, a box dropped onto the road comes to rest on its surface, and the street furniture
// stands where it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/city/CityParts.h"
#include "content/city/CityPlan.h"
#include "content/city/StreetFurnitureSolid.h"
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

// Each kind of street furniture: a ray down onto the top of its first box, where the plan puts
// it, meets the furniture's collider there; a box dropped onto a bench comes to rest on it.
TEST_F(CityColliders, StreetFurnitureStandsWhereItIsDrawn) {
  load(0);
  const content::city::CityPlan& plan = content::city::cityPlan();
  for (int kind = 0; kind < content::city::kPropKinds; ++kind) {
    const auto placed = std::find_if(plan.props.begin(), plan.props.end(),
                                     [kind](const auto& p) { return p.kind == kind; });
    ASSERT_NE(placed, plan.props.end()) << "no prop of kind " << kind;
    const content::city::Box& box =
        content::city::propSolidBoxes(static_cast<content::city::PropKind>(kind)).front();
    const Vector3 top =
        placed->position + platform::math::euler(0, placed->yaw, 0) *
                               ((box.center + Vector3(0, box.size.y / 2, 0)) * placed->scale);
    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::raycast(top + Vector3(0, 0.5f, 0), kDown, hit, 2))
        << "kind " << kind;
    EXPECT_EQ(hit.collider->gameObject().name(), "Street Furniture") << "kind " << kind;
    EXPECT_NEAR(hit.point.y, top.y, 0.01f) << "kind " << kind;
  }

  const auto bench = std::find_if(plan.props.begin(), plan.props.end(),
                                  [](const auto& p) { return p.kind == content::city::kBench; });
  GameObject* crate = engine.activeScene().createObject("Crate");
  crate->transform().setPosition(bench->position + Vector3(0, 3, 0));
  crate->addComponent<platform::BoxCollider>(Vector3(0.4f));
  crate->addComponent<platform::Rigidbody>();
  for (int i = 0; i < 200; ++i) engine.frame(0.02f);
  EXPECT_NEAR(crate->transform().position().y, 1.0f + 0.2f, 0.05f);  // the bench's top: 1 m
}

}  // namespace
