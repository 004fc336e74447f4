// Ray casts and sphere overlaps: what they find, in which order, and what masks leave out.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "tests/platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// The names of what a query found, sorted.
std::vector<std::string> names(const std::vector<Collider*>& found) {
  std::vector<std::string> out;
  for (Collider* c : found) out.push_back(c->gameObject().name());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(PhysicsTest, RayThroughWallReturnsTheWall) {
  GameObject* wall = object("wall", Vector3(0, 0, 10));
  wall->addComponent<BoxCollider>(Vector3(6, 6, 1));
  wall->setLayer(8);
  GameObject* behind = body("behind", Vector3(0, 0, 15));
  GameObject* mist = object("mist", Vector3(0, 0, 5));
  mist->addComponent<SphereCollider>(1.0f)->setTrigger(true);
  step();

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Vector3(0), Vector3(0, 0, 2), hit, 100, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall->getComponent<Collider>());
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // Triggers count unless told otherwise; masks skip whole layers; length limits the reach.
  ASSERT_TRUE(Physics::raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "mist");
  ASSERT_TRUE(Physics::raycast(Vector3(0), Vector3(0, 0, 1), hit, 100, ~(1u << 8),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "behind");
  EXPECT_EQ(hit.rigidbody(), &rb(behind));
  EXPECT_FALSE(Physics::raycast(Vector3(0), Vector3(0, 0, 1), 9.0f, Physics::AllLayers,
                                QueryTriggerInteraction::Ignore));

  std::vector<RaycastHit> all;
  Physics::raycastAll(Vector3(0), Vector3(0, 0, 1), all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "mist");
  EXPECT_EQ(all[1].collider->gameObject().name(), "wall");
  EXPECT_EQ(all[2].collider->gameObject().name(), "behind");
}

TEST_F(PhysicsTest, RayFindsThePartOfABodyItHits) {
  GameObject* tank = body("tank", Vector3(0, 0, 10));
  GameObject* turret = scene->createObject("turret", &tank->transform());
  turret->transform().setLocalPosition(Vector3(0, 2, 0));
  turret->addComponent<BoxCollider>(Vector3(1));
  turret->setLayer(9);
  step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Vector3(0, 2, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, turret->getComponent<Collider>());
  EXPECT_EQ(hit.rigidbody(), &rb(tank));
  EXPECT_EQ(hit.transform(), &tank->transform());
  EXPECT_FALSE(Physics::raycast(Vector3(0, 2, 0), Vector3(0, 0, 1), 100, ~(1u << 9)));
}

TEST_F(PhysicsTest, SphereQueryFindsExactlyTheVolumesInsideIt) {
  struct Placed {
    const char* name;
    Vector3 position;
    int shape;  // 0 box, 1 sphere, 2 capsule
    bool trigger;
    int layer;
  };
  // Sphere of radius 5 at the origin; every volume is 1 unit across (capsules 3 tall, upright).
  const Placed placed[] = {
      {"box-in", {5.45f, 0, 0}, 0, false, 0},       {"box-out", {5.55f, 0, 0}, 0, false, 0},
      {"corner-out", {4.2f, 4.2f, 0}, 0, false, 0},  // within the bounds, not the ball
      {"ball-in", {0, 0, -5.4f}, 1, false, 0},      {"ball-out", {0, 0, -5.6f}, 1, false, 0},
      {"capsule-in", {0, 6.4f, 0}, 2, false, 0},    {"capsule-out", {0, 6.6f, 0}, 2, false, 0},
      {"zone-in", {-2, 0, 0}, 1, true, 0},          {"masked-in", {2, 0, 2}, 0, false, 5},
  };
  for (const Placed& p : placed) {
    GameObject* o = object(p.name, p.position);
    Collider* c = p.shape == 0 ? static_cast<Collider*>(o->addComponent<BoxCollider>(Vector3(1)))
                  : p.shape == 1
                      ? static_cast<Collider*>(o->addComponent<SphereCollider>(0.5f))
                      : static_cast<Collider*>(o->addComponent<CapsuleCollider>(0.5f, 3.0f));
    c->setTrigger(p.trigger);
    o->setLayer(p.layer);
  }
  // One body, two parts: only the part inside counts.
  GameObject* car = body("car", Vector3(-4, 0, 0));
  GameObject* trailer = scene->createObject("trailer", &car->transform());
  trailer->transform().setLocalPosition(Vector3(-3, 0, 0));
  trailer->addComponent<BoxCollider>(Vector3(1));
  step();

  std::vector<Collider*> found;
  Physics::overlapSphere(Vector3(0), 5, found);
  EXPECT_EQ(names(found), (std::vector<std::string>{"ball-in", "box-in", "capsule-in", "car",
                                                    "masked-in", "zone-in"}));
  Physics::overlapSphere(Vector3(0), 5, found, ~(1u << 5), QueryTriggerInteraction::Ignore);
  EXPECT_EQ(names(found), (std::vector<std::string>{"ball-in", "box-in", "capsule-in", "car"}));
}

// A long thin box, turned 45° about the vertical: it finds what lies along its length, and not
// what stands at its corners' reach but beside it, nor what lies just above it.
TEST_F(PhysicsTest, BoxQueryFindsTheVolumesAlongItsTurnedLength) {
  struct Placed {
    const char* name;
    Vector3 position;
    bool trigger;
  };
  // The box: 10 long along its own z, 1 wide, 2 tall, centred at the origin, so its ends reach
  // (±3.54, 0, ±3.54). Every volume is a unit cube.
  const Placed placed[] = {
      {"end-in", {3.6f, 0, 3.6f}, false},    {"end-out", {4.1f, 0, 4.1f}, false},
      {"side-out", {3.0f, 0, -3.0f}, false}, {"above-out", {0, 1.6f, 0}, false},
      {"top-in", {0, 1.4f, 0}, false},       {"zone-in", {-2, 0, -2}, true},
  };
  for (const Placed& p : placed) {
    GameObject* o = object(p.name, p.position);
    o->addComponent<BoxCollider>(Vector3(1))->setTrigger(p.trigger);
  }
  step();
  const platform::Quaternion turned = platform::math::euler(0, 45, 0);
  std::vector<Collider*> found;
  Physics::overlapBox(Vector3(0), Vector3(0.5f, 1, 5), turned, found);
  EXPECT_EQ(names(found), (std::vector<std::string>{"end-in", "top-in", "zone-in"}));
  Physics::overlapBox(Vector3(0), Vector3(0.5f, 1, 5), turned, found, Physics::AllLayers,
                      QueryTriggerInteraction::Ignore);
  EXPECT_EQ(names(found), (std::vector<std::string>{"end-in", "top-in"}));
  // The sphere query still sees its own shape after a box query.
  Physics::overlapSphere(Vector3(4.4f, 0, 4.4f), 0.2f, found);
  EXPECT_EQ(names(found), (std::vector<std::string>{"end-out"}));
}

// Rays against each simple shape, alone and as a part of a body with several volumes: where they
// enter it, with which normal, and that a ray starting inside a volume or passing beside it does
// not hit it.
TEST_F(PhysicsTest, RaysMeetSpheresBoxesAndCapsulesWhereTheyEnterThem) {
  struct Case {
    const char* name;
    Vector3 origin, direction;
    bool hits;
    float distance;
    Vector3 normal;
  };
  // Each shape is centred at (0, 0, 10): a ball of radius 1, a box 2 × 2 × 2 turned 45° about y,
  // an upright capsule of radius 0.5 and 3 tall, caps included.
  const Case ball[] = {{"head on", {0, 0, 0}, {0, 0, 1}, true, 9, {0, 0, -1}},
                       {"from above", {0, 20, 10}, {0, -1, 0}, true, 19, {0, 1, 0}},
                       {"off centre", {0, 0.6f, 0}, {0, 0, 1}, true, 9.2f, {0, 0.6f, -0.8f}},
                       {"beside", {0, 1.05f, 0}, {0, 0, 1}, false, 0, {}},
                       {"away", {0, 0, 0}, {0, 0, -1}, false, 0, {}},
                       {"from inside", {0, 0, 10}, {0, 0, 1}, false, 0, {}},
                       {"from inside off centre", {0, 0.3f, 9.5f}, {0, 0, 1}, false, 0, {}},
                       {"from inside off centre back", {0, 0.3f, 9.5f}, {0, 0, -1}, false, 0, {}}};
  const float corner = std::sqrt(2.0f);
  const Case box[] = {
      {"beside an edge", {0.3f, 0, 0}, {0, 0, 1}, true, 10 - corner + 0.3f, {0.7071f, 0, -0.7071f}},
      {"onto a face", {-10, 0, 0}, {1, 0, 1}, true, 10 * corner - 1, {-0.7071f, 0, -0.7071f}},
      {"from above", {0, 20, 10}, {0, -1, 0}, true, 19, {0, 1, 0}},
      {"beside", {1.5f, 0, 0}, {0, 0, 1}, false, 0, {}},
      {"from inside", {0, 0, 10}, {1, 0, 0}, false, 0, {}}};
  const Case capsule[] = {{"onto its side", {0, 0, 0}, {0, 0, 1}, true, 9.5f, {0, 0, -1}},
                          {"onto its cap", {0, 20, 10}, {0, -1, 0}, true, 18.5f, {0, 1, 0}},
                          {"beside", {0.6f, 0, 0}, {0, 0, 1}, false, 0, {}}};
  struct Shape {
    const char* name;
    std::function<Collider*(GameObject&)> add;
    const Case* cases;
    size_t count;
  } shapes[] = {
      {"ball", [](GameObject& o) -> Collider* { return o.addComponent<SphereCollider>(1.0f); },
       ball, std::size(ball)},
      {"box", [](GameObject& o) -> Collider* { return o.addComponent<BoxCollider>(Vector3(2)); },
       box, std::size(box)},
      {"capsule",
       [](GameObject& o) -> Collider* { return o.addComponent<CapsuleCollider>(0.5f, 3.0f); },
       capsule, std::size(capsule)}};
  for (const Shape& shape : shapes) {
    for (bool part : {false, true}) {
      // Alone as scenery, or the second volume of a body whose first sits well away.
      GameObject* root =
          part ? body("body", Vector3(0, 0, 10)) : object("alone", Vector3(0, 0, 10));
      if (part) {
        rb(root).setUseGravity(false);
        GameObject* other = scene->createObject("other", &root->transform());
        other->transform().setLocalPosition(Vector3(0, 0, 40));
        other->addComponent<BoxCollider>(Vector3(1));
      }
      GameObject* holder = root;
      if (part) {
        holder = scene->createObject("part", &root->transform());
      }
      if (std::string(shape.name) == "box") holder->transform().setLocalEulerAngles({0, 45, 0});
      Collider* volume = shape.add(*holder);
      step();
      for (size_t i = 0; i < shape.count; ++i) {
        const Case& c = shape.cases[i];
        SCOPED_TRACE(std::string(shape.name) + (part ? " as a part, " : " alone, ") + c.name);
        RaycastHit hit;
        const bool found = Physics::raycast(c.origin, c.direction, hit, 100);
        ASSERT_EQ(found && hit.collider == volume, c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.normal)), 1, 1e-3f);
        std::vector<RaycastHit> all;
        Physics::raycastAll(c.origin, c.direction, all, 100);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].collider, volume);
        EXPECT_NEAR(all[0].distance, c.distance, 2e-3f);
      }
      root->destroy();
      step();
    }
  }
}

// A ray without a length limit, down onto flat boxes of every proportion (road slabs side by
// side on one object, a wide ground, a cube): the hit lies on the top face, not above it.
TEST_F(PhysicsTest, AnUnlimitedRayHitsAThinOrWideBoxOnItsFace) {
  struct Case {
    const char* name;
    Vector3 size;
    int slabs;  // volumes side by side on one object, 24 units apart along x
  } cases[] = {{"road", {12, 0.04f, 400}, 1},
               {"roads", {12, 0.04f, 400}, 5},
               {"ground", {460, 1, 460}, 1},
               {"cube", {1, 1, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* slab = object(c.name, Vector3(3, 0, -7));
    for (int i = 0; i < c.slabs; ++i)
      slab->addComponent<BoxCollider>(c.size)->setCenter(Vector3(24.0f * i, 0, 0));
    step();
    for (float x : {3.2f, 3.2f + 24.0f * (c.slabs - 1)}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::raycast(Vector3(x, 30, -7.1f), Vector3(0, -1, 0), hit));
      EXPECT_NEAR(hit.point.y, c.size.y / 2, 1e-3f);
      EXPECT_NEAR(hit.distance, 30 - c.size.y / 2, 1e-3f);
    }
    slab->destroy();
    step();
  }
}

}  // namespace
}  // namespace physics_test
