// The player's link to droid fire: a droid hit lowers the form's hit points by its rounded
// amount (at least 1), through the IHealth droid weapons look for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/weapons/CombatWorld.h"
#include "weapons/DamageManager.h"
#include "weapons/PlayerDroidDamage.h"
#include "weapons/PlayerHealth.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::test::RuntimeFixture;

TEST(PlayerDroidDamage, RoundsAHitToWholeHitPointsAndNeverBelowOne) {
  struct Case {
    float amount;
    int32_t hitPoints;
  } cases[] = {{0.2f, 1},
               {0.5f, 1},
               {1.5f, 2},
               {2.6f, 3},
               {10, 10},
               {0, 1},
               {-3, 1},
               {std::numeric_limits<float>::quiet_NaN(), 1},
               {3e9f, std::numeric_limits<int32_t>::max()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(PlayerDroidDamage::hitPointsOf(c.amount), c.hitPoints);
  }
}

TEST(PlayerDroidDamage, DroidHitsWearDownTheFormsHitPoints) {
  CombatWorld w;
  DamageManager* manager = nullptr;
  w.build([&](platform::Scene& s) {
    GameObject* form = RuntimeFixture::object(s, "leopard", {0, 0, 0});
    form->setTag("Player");
    manager = form->addComponent<DamageManager>();
    form->addComponent<PlayerDroidDamage>();
  });
  w.frames(1);
  IHealth* health = manager->gameObject().getComponent<IHealth>();  // as droid weapons find it
  ASSERT_NE(health, nullptr);
  health->OnDamage(DamageInfo(DamageType::Bullet, 2.6f));
  health->OnDamage(DamageInfo(0.2f));
  EXPECT_EQ(manager->HP, 4996);
  EXPECT_FALSE(health->Dead());

  health->OnDamage(DamageInfo(DamageType::Laser, 4996));
  EXPECT_EQ(manager->HP, 0);
  EXPECT_TRUE(health->Dead());
  EXPECT_TRUE(w.failedPanel->activeSelf());  // the form's death fails the mission
}

// Any hit on the form's hit points (droid fire or an enemy shell) shows on its health bar, which
// otherwise would stay full until the form died.
TEST(PlayerDroidDamage, TheHealthBarFollowsTheFormsHitPoints) {
  CombatWorld w;
  DamageManager* manager = nullptr;
  PlayerHealth* bar = nullptr;
  w.build([&](platform::Scene& s) {
    GameObject* form = RuntimeFixture::object(s, "robot", {0, 0, 0});
    form->setTag("Player");
    manager = form->addComponent<DamageManager>();
    bar = form->addComponent<PlayerHealth>();
    bar->maxHealth = 100;
    form->addComponent<PlayerDroidDamage>();
  });
  w.frames(1);
  EXPECT_FLOAT_EQ(bar->currentHealth, 100);
  struct Case {
    int32_t hit;
    float shown;
  } cases[] = {{1250, 75}, {2500, 25}, {2000, 0}};
  for (const Case& c : cases) {
    manager->ApplyDamage(c.hit);
    w.frames(1);
    EXPECT_FLOAT_EQ(bar->currentHealth, c.shown) << c.hit;
  }
}

}  // namespace
}  // namespace gametest
