// The turret's health: the player's hand striking it with the bar empty ends the turret.
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "tests/weapons/CombatWorld.h"
#include "weapons/EnemyShoot1.h"
#include "weapons/ShooterHealth.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::test::RuntimeFixture;

// Both conditions are needed: the hand's tag and a fill of exactly 0. At 0.01 the strike is logged
// but harmless, and another tag on an empty bar isn't even logged.
TEST(ShooterHealth, OnlyThePlayersHandOnAnEmptyBarEndsTheTurret) {
  struct Case {
    const char* tag;
    float fill;
    bool logged, dies;
  } cases[] = {{"PlayerHand", 0, true, true},
               {"PlayerHand", 0.01f, true, false},
               {"Player", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.fill));
    CombatWorld w;
    ShooterHealth* health = nullptr;
    platform::Ref<GameObject> gun;
    GameObject* hand = nullptr;
    w.build([&](platform::Scene& s) {
      GameObject* turret = RuntimeFixture::object(s, "Turret", {0, 0, 0});
      turret->addComponent<platform::SphereCollider>(1.0f)->setTrigger(true);
      // The assignment runs right to left, so the test's Ref and the turret's shoot field name the
      // same gun.
      turret->addComponent<EnemyShoot1>()->shoot = gun = s.createObject("Gun");
      health = turret->addComponent<ShooterHealth>();
      GameObject* bar = s.createObject("Bar");
      bar->addComponent<platform::Image>()->setFillAmount(c.fill);
      health->HealthBar = bar;
      // The hand swings in from outside the trigger.
      hand = RuntimeFixture::body(s, "Hand", {5, 0, 0});
      hand->setTag(c.tag);
      hand->getComponent<platform::Rigidbody>()->setUseGravity(false);
    });
    // A Ref to the component itself: it must be gone within half a second, well before the five
    // seconds after which Die() removes the turret.
    platform::Ref<ShooterHealth> component = health;
    w.frames(1);
    // From x = 5 at speed 10 the hand needs at most 0.4 seconds to reach the trigger of radius 1,
    // so the half second run below includes the contact.
    hand->getComponent<platform::Rigidbody>()->setVelocity({-10, 0, 0});
    w.run(0.5f);
    EXPECT_EQ(w.log.count("Collider:PlayerHand"), c.logged ? 1 : 0);
    EXPECT_EQ(gun.alive(), !c.dies);
    EXPECT_EQ(component.alive(), !c.dies);
  }
}

}  // namespace
}  // namespace gametest
