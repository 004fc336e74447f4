// The damage payloads: contacts that hurt and end a projectile and those that do nothing, the
// shooter's own volume ignored, the blast hurting each damage manager and pushing each body once
// however many volumes it covers, the enemies' payload hurting only the player, and the effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/weapons/CombatWorld.h"
#include "weapons/Damage.h"
#include "weapons/Damage1.h"
#include "weapons/DamageManager.h"

namespace gametest {
namespace {

using platform::GameObject;
using platform::Rigidbody;
using platform::Vector3;
using platform::test::RuntimeFixture;

// A body without gravity, so that only the blast moves it, with a damage manager.
DamageManager* target(platform::Scene& s, const char* name, const char* tag, const Vector3& at) {
  GameObject* o = RuntimeFixture::body(s, name, at);
  o->getComponent<Rigidbody>()->setUseGravity(false);
  o->setTag(tag);
  return o->addComponent<DamageManager>();
}

float speedOf(const DamageManager* manager) {
  return glm::length(manager->getComponent<Rigidbody>()->velocity());
}

// A projectile of either payload: a small ball with a body, 50 damage a hit, ending on impact
// unless told otherwise, with an effect whose copies it counts.
struct Projectile {
  GameObject* object = nullptr;
  DamagePayload* payload = nullptr;
  std::shared_ptr<int> effects = std::make_shared<int>(0);

  template <class Payload>
  static Projectile make(platform::Scene& s, const Vector3& at) {
    Projectile p;
    p.object = RuntimeFixture::object(s, "Rocket", at);
    p.object->addComponent<platform::SphereCollider>(0.25f);
    p.object->addComponent<Rigidbody>()->setUseGravity(false);
    auto* payload = p.object->addComponent<Payload>();
    payload->Damage = 50;
    payload->HitedActive = true;
    payload->Effect = {"Blast", [count = p.effects](platform::Scene& scene) {
                         ++*count;
                         return scene.createObject("Blast");
                       }};
    p.payload = payload;
    return p;
  }
};

platform::Collision contactWith(GameObject& other) {
  platform::Collision c;
  c.gameObject = &other;
  c.collider = other.getComponent<platform::Collider>();
  c.contactCount = 1;
  return c;
}

// Contacts as the engine reports them: which ones hurt and end the projectile.
TEST(Damage, AContactHurtsAndEndsOnlyWhenTheRulesAllow) {
  struct Case {
    const char* what;
    bool enemyPayload;  // Damage1
    bool hitedActive;
    const char* otherTag;
    const char* ownTag;
    int32_t hpAfter;  // the other object's, from 100
    bool ends;
  } cases[] = {
      {"an enemy", false, true, "Enemy", "Untagged", 50, true},
      {"the player by an enemy shot", true, true, "Player", "Untagged", 4950, true},
      {"an enemy by an enemy shot", true, true, "Enemy", "Untagged", 100, true},
      {"a particle", false, true, "Particle", "Untagged", 100, false},
      {"its own kind", false, true, "Enemy", "Enemy", 100, false},
      {"a timed payload", false, false, "Enemy", "Untagged", 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatWorld w;
    Projectile p;
    DamageManager* other = nullptr;
    w.build([&](platform::Scene& s) {
      p = c.enemyPayload ? Projectile::make<Damage1>(s, {0, 5, 0})
                         : Projectile::make<Damage>(s, {0, 5, 0});
      p.payload->HitedActive = c.hitedActive;
      p.payload->TimeActive = 100;
      p.object->setTag(c.ownTag);
      other = target(s, "Other", c.otherTag, {10, 5, 0});
    });
    w.frames(1);
    p.payload->onCollisionEnter(contactWith(other->gameObject()));
    EXPECT_EQ(other->HP, c.hpAfter);
    EXPECT_EQ(p.object->destroyed(), c.ends);
    EXPECT_EQ(*p.effects, c.ends ? 1 : 0);
  }
}

// Two contacts reported in the same step: the first one ends the projectile, the second finds
// it ended and does nothing more.
TEST(Damage, TwoContactsInOneStepEndTheProjectileOnce) {
  CombatWorld w;
  Projectile p;
  DamageManager *first = nullptr, *second = nullptr;
  w.build([&](platform::Scene& s) {
    p = Projectile::make<Damage>(s, {0, 5, 0});
    first = target(s, "First", "Enemy", {2, 5, 0});
    second = target(s, "Second", "Enemy", {-2, 5, 0});
  });
  w.frames(1);
  p.payload->onCollisionEnter(contactWith(first->gameObject()));
  p.payload->onCollisionEnter(contactWith(second->gameObject()));
  EXPECT_EQ(first->HP, 50);
  EXPECT_EQ(second->HP, 100);
  EXPECT_EQ(*p.effects, 1);
}

// A shot from inside its shooter's volume flies out through it and hurts what it meets next.
TEST(Damage, TheShooterIsNeverHitByItsOwnShot) {
  CombatWorld w;
  Projectile p;
  DamageManager *shooter = nullptr, *enemy = nullptr;
  w.build([&](platform::Scene& s) {
    shooter = target(s, "robot", "Player", {0, 5, 0});
    enemy = target(s, "Enemy car", "Enemy", {6, 5, 0});
    p = Projectile::make<Damage>(s, {0, 5, 0});
    p.payload->Owner = &shooter->gameObject();
    p.object->getComponent<Rigidbody>()->setVelocity({20, 0, 0});
  });
  w.frames(1);
  EXPECT_TRUE(platform::Physics::getIgnoreCollision(*p.object->getComponent<platform::Collider>(),
                                                    *shooter->getComponent<platform::Collider>()));
  platform::Ref<GameObject> shot = p.object;
  w.run(1);
  EXPECT_EQ(shooter->HP, 5000);
  EXPECT_EQ(enemy->HP, 50);
  EXPECT_FALSE(shot.alive());
}

// A timed explosive end covering a target built of two volumes on one body hurts it once and
// pushes it once: exactly as hard as a twin of one volume at the same distance on the other side.
TEST(Damage, ABlastHurtsEachManagerAndPushesEachBodyOnce) {
  CombatWorld w;
  Projectile p;
  DamageManager *twoVolumes = nullptr, *oneVolume = nullptr;
  w.build([&](platform::Scene& s) {
    p = Projectile::make<Damage>(s, {0, 5, 0});
    static_cast<Damage*>(p.payload)->Damage = 30;
    p.payload->HitedActive = false;
    p.payload->TimeActive = 0.1f;
    p.payload->Explosive = true;
    p.payload->ExplosionRadius = 6;
    p.payload->ExplosionForce = 500;
    twoVolumes = target(s, "Tank", "Enemy", {3, 5, 0});
    twoVolumes->gameObject().addComponent<platform::BoxCollider>(Vector3(1))->setCenter({1, 0, 0});
    oneVolume = target(s, "Car", "Enemy", {-3, 5, 0});
  });
  platform::Ref<GameObject> shot = p.object;
  w.frames(3);
  EXPECT_TRUE(shot.alive());
  EXPECT_EQ(*p.effects, 0);
  w.frames(4);
  EXPECT_FALSE(shot.alive());
  EXPECT_EQ(*p.effects, 1);
  EXPECT_EQ(twoVolumes->HP, 70);
  EXPECT_EQ(oneVolume->HP, 70);
  w.frames(1);  // the push acts over the next step
  EXPECT_GT(speedOf(oneVolume), 1);
  EXPECT_NEAR(speedOf(twoVolumes), speedOf(oneVolume), 1e-3f);
  EXPECT_GT(twoVolumes->getComponent<Rigidbody>()->velocity().x, 0);  // away from the blast
}

// Both payloads push every body the blast covers; only the player's forms are hurt by the
// enemies' payload.
TEST(Damage, TheEnemiesBlastHurtsOnlyThePlayer) {
  struct Case {
    bool enemyPayload;
    const char* tag;
    int32_t hpAfter;
  } cases[] = {
      {true, "Enemy", 100}, {true, "Player", 4950}, {false, "Enemy", 50}, {false, "Player", 4950}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.enemyPayload ? "enemy blast on " : "player blast on ") + c.tag);
    CombatWorld w;
    Projectile p;
    DamageManager* covered = nullptr;
    w.build([&](platform::Scene& s) {
      p = c.enemyPayload ? Projectile::make<Damage1>(s, {0, 5, 0})
                         : Projectile::make<Damage>(s, {0, 5, 0});
      p.payload->HitedActive = false;
      p.payload->Explosive = true;
      p.payload->ExplosionRadius = 5;
      p.payload->ExplosionForce = 500;
      covered = target(s, "Covered", c.tag, {2, 5, 0});
    });
    w.frames(2);
    EXPECT_EQ(covered->HP, c.hpAfter);
    EXPECT_GT(speedOf(covered), 1);
  }
}

TEST(Damage, TheEndEffectGoesThreeSecondsLater) {
  CombatWorld w;
  Projectile p;
  w.build([&](platform::Scene& s) {
    p = Projectile::make<Damage>(s, {1, 2, 3});
    p.payload->HitedActive = false;
  });
  w.frames(2);
  GameObject* effect = GameObject::find("Blast");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), Vector3(1, 2, 3));
  platform::Ref<GameObject> copy = effect;
  w.run(2.9f);
  EXPECT_TRUE(copy.alive());
  w.run(0.2f);
  EXPECT_FALSE(copy.alive());
}

}  // namespace
}  // namespace gametest
