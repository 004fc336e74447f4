// The damage managers: hit points by tag on every enable, the hit sound, one kill report per
// enemy death, and the player's death failing the mission and removing the form.
#include <gtest/gtest.h>

#include <string>

#include "tests/weapons/CombatWorld.h"
#include "weapons/DamageManager.h"
#include "weapons/DamageManager1.h"

namespace gametest {
namespace {

using platform::AudioEvent;
using platform::GameObject;
using platform::test::RuntimeFixture;

TEST(DamageManager, EveryEnableRestoresHitPointsByTagAndArms) {
  struct Case {
    const char* tag;
    int32_t hp;   // after each enable
    int32_t hp1;  // the enemy-only manager's
  } cases[] = {{"Player", 5000, 100},
               {"tank", 100, 100},
               {"Enemy", 100, 100},
               {"tank1", 37, 100},
               {"Untagged", 37, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    CombatWorld w;
    DamageManager* manager = nullptr;
    DamageManager1* manager1 = nullptr;
    w.build([&](platform::Scene& s) {
      GameObject* target = RuntimeFixture::object(s, "Target", {0, 0, 0});
      target->setTag(c.tag);
      manager = target->addComponent<DamageManager>();
      manager->HP = 37;  // as the scene sets it
      manager1 = target->addComponent<DamageManager1>();
      manager1->HP = 37;
    });
    w.frames(1);
    EXPECT_EQ(manager->HP, c.hp);
    EXPECT_EQ(manager1->HP, c.hp1);
    EXPECT_TRUE(manager->checkonetime && manager1->checkonetime);

    manager->HP = manager1->HP = 37;
    manager->checkonetime = manager1->checkonetime = false;
    manager->gameObject().setActive(false);
    manager->gameObject().setActive(true);
    EXPECT_EQ(manager->HP, c.hp);
    EXPECT_EQ(manager1->HP, c.hp1);
    EXPECT_TRUE(manager->checkonetime && manager1->checkonetime);
  }
}

// An enemy at 30 hit for 30 is reported once and disarmed; the next hit still sounds and lowers
// its hit points but reports nothing; hits below 0 are ignored entirely.
TEST(DamageManager, AnEnemysDeathIsReportedOnce) {
  for (const char* tag : {"Enemy", "tank"}) {
    SCOPED_TRACE(tag);
    CombatWorld w;
    DamageManager* manager = nullptr;
    w.build([&](platform::Scene& s) {
      GameObject* enemy = RuntimeFixture::object(s, "Enemy car", {3, 0, 4});
      enemy->setTag(tag);
      manager = enemy->addComponent<DamageManager>();
      manager->HitSound = {CombatWorld::clip("hit a"), CombatWorld::clip("hit b")};
    });
    w.frames(1);
    manager->HP = 30;
    const auto hits = [&] {
      return w.audio.count("hit a", AudioEvent::Kind::AtPoint) +
             w.audio.count("hit b", AudioEvent::Kind::AtPoint);
    };

    manager->ApplyDamage(30);
    EXPECT_EQ(manager->HP, 0);
    EXPECT_FALSE(manager->checkonetime);
    EXPECT_EQ(RoboTransformControler_KP::carshitcount, 1);
    EXPECT_FALSE(manager->gameObject().activeSelf());  // the kill counting took it away
    EXPECT_EQ(hits(), 1);
    const platform::AudioEvent& sound = w.audio.events().back();
    EXPECT_EQ(sound.position, platform::Vector3(3, 0, 4));

    manager->ApplyDamage(30);
    EXPECT_EQ(manager->HP, -30);
    EXPECT_EQ(hits(), 2);
    manager->ApplyDamage(30);
    EXPECT_EQ(manager->HP, -30);
    EXPECT_EQ(hits(), 2);
    EXPECT_EQ(RoboTransformControler_KP::carshitcount, 1);
  }
}

TEST(DamageManager, TheEnemyOnlyManagerReportsOnceAndSwitchesItsObjectOff) {
  CombatWorld w;
  DamageManager1* manager = nullptr;
  w.build([&](platform::Scene& s) {
    GameObject* enemy = RuntimeFixture::object(s, "Stray", {0, 0, 0});
    enemy->setTag("Untagged");  // not in the kill table: only the manager switches it off
    manager = enemy->addComponent<DamageManager1>();
  });
  manager->ApplyDamage(40);
  EXPECT_TRUE(manager->gameObject().activeSelf());
  manager->ApplyDamage(60);
  EXPECT_FALSE(manager->checkonetime);
  EXPECT_FALSE(manager->gameObject().activeSelf());
  manager->ApplyDamage(1);
  manager->ApplyDamage(1);
  EXPECT_EQ(manager->HP, -1);
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 0);
}

// The player at 10 hit for 10 fails the mission and the form goes 1.5 s of game time later; a
// second hit before then fails it again. The manager stays armed.
TEST(DamageManager, ThePlayersDeathFailsTheMissionAndRemovesTheForm) {
  CombatWorld w;
  DamageManager* manager = nullptr;
  platform::Ref<GameObject> form;
  w.build([&](platform::Scene& s) {
    GameObject* robot = RuntimeFixture::object(s, "robot", {0, 0, 0});
    robot->setTag("Player");
    manager = robot->addComponent<DamageManager>();
    form = robot;
  });
  w.frames(1);
  manager->HP = 10;
  manager->ApplyDamage(10);
  EXPECT_TRUE(w.failedPanel->activeSelf());
  EXPECT_EQ(platform::Time::timeScale, 0);
  EXPECT_EQ(w.log.count("misionfail"), 1);
  EXPECT_TRUE(manager->checkonetime);
  EXPECT_EQ(RoboTransformControler_KP::carshitcount, 0);  // the player is never counted

  manager->ApplyDamage(10);
  EXPECT_EQ(w.log.count("misionfail"), 2);

  platform::Time::timeScale = 1;  // the removal waits in game time, as a frozen game does
  w.run(1.4f);
  EXPECT_TRUE(form.alive());
  w.run(0.2f);
  EXPECT_FALSE(form.alive());
}

}  // namespace
}  // namespace gametest
