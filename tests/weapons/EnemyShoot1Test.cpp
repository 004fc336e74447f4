// The enemy turret: which of its three targets it faces, and its death.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "tests/weapons/CombatWorld.h"
#include "weapons/EnemyShoot1.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Vector3;
using platform::test::RuntimeFixture;

// How a target slot is filled for a case.
struct Slot {
  // Unset is the default, so an empty {} in the table leaves that target slot unassigned.
  enum Kind { Unset, Active, Inactive, Removed } kind = Unset;
  float distance = 0;  // from the turret, each slot in its own direction
};

// The turret at the origin; slot k's target lies at `distance` along direction k.
const std::array<Vector3, 3> kDirections = {Vector3(1, 0, 0), Vector3(0, 0, 1),
                                            glm::normalize(Vector3(-1, 1, 0))};

// Slot order beats distance: with active targets at 39, 10 and 5 the turret faces slot 0, although
// slot 2 is nearest. The range limit is strict, as 39 is faced and exactly 40 is passed over. When
// no slot qualifies, the turret must keep its old orientation.
TEST(EnemyShoot1, FacesTheFirstActiveTargetWithinRangeInOrder) {
  struct Case {
    const char* what;
    std::array<Slot, 3> slots;
    std::optional<int> faced;  // none: keeps its orientation
  } cases[] = {
      {"the first when in range", {{{Slot::Active, 39}, {Slot::Active, 10}, {Slot::Active, 5}}}, 0},
      {"past one out of range", {{{Slot::Active, 45}, {Slot::Active, 10}, {Slot::Active, 5}}}, 1},
      {"past one at exactly 40", {{{Slot::Active, 40}, {Slot::Active, 10}, {}}}, 1},
      {"past an inactive one", {{{Slot::Inactive, 39}, {Slot::Active, 10}, {}}}, 1},
      {"tilting up to the third",
       {{{Slot::Active, 45}, {Slot::Inactive, 5}, {Slot::Active, 20}}},
       2},
      {"past unset and removed ones", {{{}, {Slot::Removed, 10}, {Slot::Active, 20}}}, 2},
      {"none in range", {{{Slot::Active, 41}, {Slot::Active, 50}, {Slot::Active, 60}}}, {}},
      {"no targets at all", {{{}, {}, {}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatWorld w;
    EnemyShoot1* turret = nullptr;
    std::array<GameObject*, 3> removed{};
    w.build([&](platform::Scene& s) {
      turret = RuntimeFixture::object(s, "Turret", {0, 0, 0})->addComponent<EnemyShoot1>();
      // This starting yaw points along none of the three target directions, so keeping the
      // orientation can't be mistaken for facing a target.
      turret->transform().setEulerAngles({0, 200, 0});
      for (size_t k = 0; k < 3; ++k) {
        const Slot& slot = c.slots[k];
        if (slot.kind == Slot::Unset) continue;
        GameObject* t = RuntimeFixture::object(s, "Target", kDirections[k] * slot.distance);
        t->setActive(slot.kind != Slot::Inactive);
        turret->Target[k] = t;
        if (slot.kind == Slot::Removed) removed[k] = t;
      }
    });
    // The removed targets are destroyed after the slots were assigned, so the turret holds
    // references to objects that existed and are now gone, unlike a slot that was never set.
    for (GameObject* t : removed)
      if (t) t->destroy();
    const Vector3 before = turret->transform().forward();
    w.frames(2);
    const Vector3 forward = turret->transform().forward();
    const Vector3 expected = c.faced ? kDirections[static_cast<size_t>(*c.faced)] : before;
    EXPECT_NEAR(glm::distance(forward, expected), 0, 1e-4f);
  }
}

// The gun is checked one frame after Die(). The turret's delay is bracketed: it still exists after
// one frame plus 4.9 seconds, and another 0.2 seconds takes the clock past five.
TEST(EnemyShoot1, DieRemovesTheGunAtOnceAndTheTurretFiveSecondsLater) {
  CombatWorld w;
  EnemyShoot1* turret = nullptr;
  // Refs can still be asked alive() once their object is destroyed, which a raw pointer could not
  // answer.
  platform::Ref<GameObject> gun, self;
  w.build([&](platform::Scene& s) {
    GameObject* base = RuntimeFixture::object(s, "Turret", {0, 0, 0});
    turret = base->addComponent<EnemyShoot1>();
    GameObject* barrel = RuntimeFixture::object(s, "Gun", {0, 1, 0});
    turret->shoot = barrel;
    gun = barrel;
    self = base;
  });
  turret->Die();
  w.frames(1);
  EXPECT_FALSE(gun.alive());
  w.run(4.9f);
  EXPECT_TRUE(self.alive());
  w.run(0.2f);
  EXPECT_FALSE(self.alive());
}

}  // namespace
}  // namespace gametest
