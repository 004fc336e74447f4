// The droids as the city builds them. Every droid template is a whole droid (body, AI object
// with its detection zone, two behaviours, an activator built off, the sight on its eye, one
// animator) whose debris has its part names; the zones listen to the player's layer only. The
// droid levels place more droids than their targets, and in level 1 the droids sleep down the
// street, wake as the player's form comes near, power up, turn on it and hurt it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/droids/DroidTemplates.h"
#include "content/weapons/CombatLayers.h"
#include "droids/IMovementMotor.h"
#include "droids/IWeapon.h"
#include "droids/core/AI.h"
#include "droids/core/AIActivator.h"
#include "droids/core/AIBehaviour.h"
#include "droids/core/AISight.h"
#include "droids/health/DroidDestroyer.h"
#include "droids/health/DroidHealth.h"
#include "mission/RoboTransformControler_KP.h"
#include "mission/startmission.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/content/ContentFixture.h"
#include "weapons/DamageManager.h"

namespace {

namespace droids = content::droids;
namespace layers = content::layers;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

void names(Transform& t, std::vector<std::string>& out) {
  out.push_back(t.gameObject().name());
  for (Transform* child : t.children()) names(*child, out);
}

// The meshes' part names of a droid or its debris (zones, behaviours and effects left out).
std::set<std::string> partNames(GameObject& root, droids::Kind kind) {
  std::vector<std::string> all;
  names(root.transform(), all);
  std::set<std::string> out;
  for (const droids::PartDesign& p : droids::kind(kind).parts)
    if (std::count(all.begin(), all.end(), p.name)) out.insert(p.name);
  return out;
}

class DroidsInPlay : public contenttest::ContentTest {
 protected:
  std::vector<AI*> droidsInScene() {
    std::vector<AI*> out, some;
    for (GameObject* root : engine.activeScene().roots()) {
      some.clear();
      root->getComponentsInChildren<AI>(some, true);
      out.insert(out.end(), some.begin(), some.end());
    }
    return out;
  }
  // Droid bodies by kind name and tag, under `root` (asleep ones included).
  static std::map<std::string, int> census(GameObject& root) {
    std::map<std::string, int> out;
    std::vector<DroidHealth*> bodies;
    root.getComponentsInChildren<DroidHealth>(bodies, true);
    for (DroidHealth* b : bodies) ++out[b->gameObject().name() + " " + b->gameObject().tag()];
    return out;
  }
};

TEST_F(DroidsInPlay, EveryDroidIsAWholeDroidWithMatchingDebris) {
  engine.replaceActiveScene("droids", -1, nullptr);
  const droids::DroidTemplates t =
      droids::makeDroidTemplates({nullptr, nullptr, nullptr, nullptr},
                                 {nullptr, nullptr, nullptr, nullptr}, platform::Template());
  const droids::Kind kinds[droids::VariantCount] = {droids::Hover,  droids::Wheeled, droids::Turret,
                                                    droids::Walker, droids::Wheeled, droids::Mech};
  for (int v = 0; v < droids::VariantCount; ++v) {
    SCOPED_TRACE(t.droids[v].name);
    GameObject* d = platform::instantiate(t.droids[v]);
    EXPECT_EQ(d->tag(), droids::tagOf(droids::Variant(v)));
    EXPECT_EQ(d->layer(), layers::kEnemies);
    EXPECT_NE(d->getComponent<platform::BoxCollider>(), nullptr);
    EXPECT_NE(d->getComponent<platform::Rigidbody>(), nullptr);
    EXPECT_EQ(d->getComponent<IMovementMotor>() != nullptr, kinds[v] != droids::Turret);
    EXPECT_NE(d->getComponent<IWeapon>(), nullptr);
    EXPECT_NE(d->getComponent<DamageManager>(), nullptr);
    EXPECT_NE(d->getComponent<platform::Animator>(), nullptr);
    ASSERT_NE(d->getComponent<AISight>(), nullptr);
    EXPECT_NE(d->getComponent<AISight>()->sight.get(), nullptr);

    // Zones: world radii of 20 and 35 m whatever the droid's size, triggers on the zone layer.
    AI* ai = d->getComponentInChildren<AI>(true);
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(ai->activator.get(), nullptr);
    EXPECT_NE(ai->behaviourOnSpotted.get(), nullptr);
    EXPECT_NE(ai->behaviourOnLostTrack.get(), nullptr);
    GameObject& wake = ai->activator->gameObject();
    EXPECT_FALSE(wake.activeSelf());  // the AI's first step turns it on
    const float scale = d->transform().lossyScale().x;
    for (auto [zone, radius] : {std::pair{&ai->gameObject(), droids::kDetectionRadius},
                                std::pair{&wake, droids::kActiveRadius}}) {
      auto* sphere = zone->getComponent<platform::SphereCollider>();
      ASSERT_NE(sphere, nullptr);
      EXPECT_TRUE(sphere->isTrigger());
      EXPECT_EQ(zone->layer(), layers::kZones);
      EXPECT_FLOAT_EQ(sphere->radius() * scale, radius);
    }

    // Part names are unique, and the debris has the same ones and burns away.
    std::vector<std::string> all;
    names(d->transform(), all);
    const std::set<std::string> parts = partNames(*d, kinds[v]);
    EXPECT_EQ(parts.size(), droids::kind(kinds[v]).parts.size());
    for (const std::string& p : parts) EXPECT_EQ(std::count(all.begin(), all.end(), p), 1) << p;
    GameObject* debris = platform::instantiate(d->getComponent<DroidHealth>()->debris);
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(partNames(*debris, kinds[v]), parts);
    ASSERT_NE(debris->getComponent<DroidDestroyer>(), nullptr);
    EXPECT_FLOAT_EQ(debris->getComponent<DroidDestroyer>()->destructionSpeed, 0.8f);
    EXPECT_FALSE(debris->getComponent<platform::Rigidbody>()->isKinematic());
    d->destroy();
    debris->destroy();
  }
  engine.frame(0.02f);
}

TEST_F(DroidsInPlay, TheZonesMeetThePlayersLayerOnly) {
  loadCity(1);
  for (int layer = 0; layer < platform::Physics::kLayerCount; ++layer)
    EXPECT_EQ(platform::Physics::getIgnoreLayerCollision(layers::kZones, layer),
              layer != layers::kPlayer)
        << layer;
}

TEST_F(DroidsInPlay, TheDroidLevelsPlaceMoreDroidsThanTheirTargets) {
  struct Case {
    int level;
    std::map<std::string, int> droids;
  } cases[] = {
      {1, {{"Hover Droid tank", 2}, {"Wheeled Droid tank", 2}, {"Laser Turret tank", 1}}},
      {2, {{"Walker Droid tank1", 5}}},
      {3, {{"Wheeled Droid tank2", 6}}},
      {4, {{"Mech Droid tank3", 5}}},
      // Four districts of four; the hovering ones arrive through their spawn effects.
      {5,
       {{"Hover Droid tank", 4},
        {"Walker Droid tank1", 4},
        {"Wheeled Droid tank2", 4},
        {"Mech Droid tank3", 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    loadCity(c.level);
    for (int i = 0; i < 100; ++i) engine.frame(0.02f);
    auto& controller =
        *GameObject::findWithTag("controls")->getComponent<RoboTransformControler_KP>();
    GameObject* root = c.level < 5 ? controller.targets[static_cast<std::size_t>(c.level)]
                                   : engine.activeScene().findByName("Mission 2", true);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(census(*root), c.droids);
  }
}

TEST_F(DroidsInPlay, LevelOnesDroidsSleepThenWakeAndAttackTheFormComingNear) {
  loadCity(1);
  for (int i = 0; i < 30; ++i) engine.frame(0.02f);
  GameObject::find("Intro")->getComponent<startmission>()->StartMission();
  for (int i = 0; i < 200; ++i) engine.frame(0.02f);  // the change into the leopard is over
  // No guard turret on a droid level: what hurts the form is droid fire.
  ASSERT_EQ(engine.activeScene().findByName("Turret"), nullptr);
  auto& controller =
      *GameObject::findWithTag("controls")->getComponent<RoboTransformControler_KP>();
  GameObject* form = controller.getcurrent_objplayer();
  ASSERT_NE(form, nullptr);
  const std::vector<AI*> level = [&] {
    std::vector<AI*> out;
    for (AI* ai : droidsInScene())
      if (ai->character() || ai->gameObject().activeInHierarchy()) out.push_back(ai);
    return out;
  }();
  ASSERT_EQ(level.size(), 5u);
  for (AI* ai : level) EXPECT_FALSE(ai->gameObject().activeInHierarchy()) << "asleep at the start";

  // The form moves up the street to 14 m short of the first droid and waits there.
  const DamageManager& hp = *form->getComponent<DamageManager>();
  const int before = hp.HP;
  for (int step = 0; step < 6; ++step) {
    form->transform().setPosition(form->transform().position() + Vector3(0, 0, 4));
    for (int i = 0; i < 25; ++i) engine.frame(0.02f);
  }
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);
  AI* first = nullptr;
  for (AI* ai : level)
    if (ai->character() && !first) first = ai;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->character()->gameObject().name(), "Wheeled Droid");
  EXPECT_TRUE(first->IsAttacking());
  EXPECT_TRUE(first->IsReady());
  EXPECT_LT(hp.HP, before) << "its gatling hurts the form";
  int asleep = 0;
  for (AI* ai : level) asleep += ai->gameObject().activeInHierarchy() ? 0 : 1;
  EXPECT_GE(asleep, 2) << "the far end of the street sleeps on";
}

}  // namespace
