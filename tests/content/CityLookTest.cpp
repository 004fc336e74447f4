// The city as drawn and as it stands: the static city draws as one merged mesh while
// every building, park and tree trunk of its plan still stands where it is drawn; street
// furniture stays on the pavements; walls are darker at their foot and corners.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/city/CityPlan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "tests/content/ContentFixture.h"

namespace {

using content::city::cityPlan;
using platform::Vector3;

class CityLook : public contenttest::ContentTest {};

// Counts the objects under `root` by name, and those among them that draw.
void countUnder(const platform::Transform& root, std::map<std::string, int>& objects,
                int& drawing) {
  for (const platform::Transform* child : root.children()) {
    const platform::GameObject& o = child->gameObject();
    ++objects[o.name()];
    if (o.getComponent<platform::MeshRenderer>()) ++drawing;
    countUnder(*child, objects, drawing);
  }
}

TEST_F(CityLook, TheStaticCityDrawsAsOneMeshAndEveryPieceOfItsPlanStands) {
  loadCity(0);
  const platform::GameObject* city = platform::GameObject::find("City");
  ASSERT_NE(city, nullptr);
  std::map<std::string, int> objects;
  int drawing = 0;
  countUnder(city->transform(), objects, drawing);

  const content::city::CityPlan& plan = cityPlan();
  EXPECT_EQ(drawing, 1) << "the whole static city draws as one mesh";
  EXPECT_EQ(objects["Building"], static_cast<int>(plan.buildings.size()));
  EXPECT_EQ(objects["Park"], static_cast<int>(plan.parks.size()));
  EXPECT_EQ(objects["Tree"], static_cast<int>(plan.trees.size()));
  EXPECT_GT(plan.props.size(), 100u);
}

TEST_F(CityLook, ARayDownOntoEveryRoofStopsAtTheHeightItIsDrawnTo) {
  loadCity(0);
  for (const content::city::PlacedBuilding& b : cityPlan().buildings) {
    platform::RaycastHit hit;
    ASSERT_TRUE(
        platform::Physics::raycast(b.position + Vector3(0, 200, 0), Vector3(0, -1, 0), hit, 300));
    EXPECT_EQ(hit.collider->gameObject().name(), "Building");
    EXPECT_NEAR(hit.point.y, b.look.size.height, 0.01f);
  }
}

// The nearest road line to `v`, as a distance.
float offRoad(float v) {
  float best = 1e9f;
  for (float line : content::city::kRoadLines) best = std::min(best, std::fabs(v - line));
  return best;
}

TEST_F(CityLook, StreetFurnitureStandsOnThePavementsClearOfRoadsAndWalls) {
  const content::city::CityPlan& plan = cityPlan();
  for (const content::city::PlacedThing& p : plan.props) {
    const float half = content::city::kRoadWidth * 0.5f;
    EXPECT_GT(offRoad(p.position.x), half + 0.5f) << p.position.x << ", " << p.position.z;
    EXPECT_GT(offRoad(p.position.z), half + 0.5f) << p.position.x << ", " << p.position.z;
    EXPECT_LT(std::fabs(p.position.x), content::city::kCityHalfSize);
    EXPECT_LT(std::fabs(p.position.z), content::city::kCityHalfSize);
    for (const content::city::PlacedBuilding& b : plan.buildings) {
      const content::city::BuildingSize& s = b.look.size;
      const bool turned = std::fmod(std::fabs(b.yaw), 180.0f) > 45.0f;
      const float halfX = (turned ? s.depth : s.width) * 0.5f + 0.3f;
      const float halfZ = (turned ? s.width : s.depth) * 0.5f + 0.3f;
      const Vector3 d = p.position - b.position;
      EXPECT_FALSE(std::fabs(d.x) < halfX && std::fabs(d.z) < halfZ)
          << "a prop inside a building at " << p.position.x << ", " << p.position.z;
    }
  }
}

TEST(CityWalls, AreDarkerAtTheirFootAndCornersThanBetween) {
  const content::city::BuildingLook look{{16, 12, 30}, 2, content::city::Roof::Plain};
  const platform::MeshPtr mesh = content::city::buildingMesh(look);
  ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
  // The front wall (z = +6): brightness at its foot, at its edge and between, above the shops.
  auto brightness = [&](Vector3 at) {
    float found = -1;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
      if (glm::length(mesh->positions[i] - at) < 1e-3f && mesh->normals[i].z > 0.9f) {
        const platform::Color c = mesh->colors[i];
        found = std::max(found, c.r + c.g + c.b);
      }
    }
    return found;
  };
  const float middle = brightness({6.8f, 3.2f, 6});
  const float foot = brightness({6.8f, 0, 6});
  const float corner = brightness({8, 3.2f, 6});
  ASSERT_GT(middle, 0);
  ASSERT_GT(foot, 0);
  ASSERT_GT(corner, 0);
  EXPECT_LT(foot, middle * 0.7f);
  EXPECT_LT(corner, middle * 0.9f);
}

}  // namespace
