// A droid's death: the debris takes the droid's place part by part and its motion, the droid
// body goes, and the debris burns, loses its physics, fades and disappears on its own timeline,
// or at once when the player drives out of it. Also the set-up errors of debris.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "droids/health/ComponentHealth.h"
#include "droids/health/DroidDestroyer.h"
#include "droids/health/DroidHealth.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/droids/motors/DroidBodyRig.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Ref;
using platform::Vector3;
using platform::test::RuntimeFixture;
namespace math = platform::math;
namespace param = platform::param;

platform::MeshRenderer* paintPart(GameObject* part, const MaterialPtr& material) {
  return part->addComponent<platform::MeshRenderer>(platform::Mesh::box(), material);
}

// Compares by distance, so the tolerance covers the three axes together and not each one alone.
bool near(const Vector3& a, const Vector3& b, float within = 1e-3f) {
  return math::distance(a, b) < within;
}

// Droid and wreck are painted with the same two assets, paint on the hull and lamp on the turret,
// and ash is the material the wreck burns into. The tests compare against these assets to see both
// that parts keep their own colour and that the assets themselves stay unchanged.
class Debris : public ::testing::Test {
 protected:
  // Gives the assets known starting values, burn 0 and visibility 1, which the burning test later
  // expects to find untouched.
  Debris() {
    paint->setColor(Color(0.4f, 0.5f, 0.2f));
    paint->setFloat(param::kBurnLevel, 0);
    lamp->setColor(Color(1, 0, 0));
    ash->setFloat(param::kVisibility, 1);
  }

  // The wreck: a body with a solid box and, on a child, a wide trigger zone; a turret named like
  // the droid's, an antenna the droid has not, smoke, flames.
  platform::Template wreck() {
    // The builder captures this and reads addTorque when the template is built, not when wreck()
    // is called. The fixture must therefore outlive the template, and a test sets addTorque before
    // the droid dies.
    return {"wreck", [this](platform::Scene& s) {
              GameObject* root = s.createObject("wreck");
              root->addComponent<platform::BoxCollider>(Vector3(1));
              root->addComponent<platform::Rigidbody>()->setUseGravity(false);
              paintPart(root, paint);
              GameObject* zone = s.createObject("zone", &root->transform());
              // Being 8 wide, the zone reaches 4 from the wreck's centre, well beyond the solid
              // box, whose faces lie 0.5 away.
              zone->addComponent<platform::BoxCollider>(Vector3(8))->setTrigger(true);
              GameObject* turret = s.createObject("turret", &root->transform());
              paintPart(turret, lamp);
              GameObject* antenna = s.createObject("antenna", &root->transform());
              antenna->transform().setLocalPosition({0, 2, 0});
              GameObject* smoke = s.createObject("smoke", &root->transform());
              // Smoke and flames start switched off, so finding them active tells which stage the
              // wreck has reached.
              smoke->setActive(false);
              GameObject* flames = s.createObject("flames", &root->transform());
              flames->setActive(false);
              auto* d = root->addComponent<DroidDestroyer>();
              d->effect = smoke;
              d->partsToDestroy = {antenna};
              d->burnEffects = {flames};
              d->destructionSpeed = 2;  // chars in half a second
              d->burnMaterial = ash;
              d->addTorque = addTorque;
              d->torqueScale = 3;
              // VelocityChange takes no account of mass, so torqueScale is directly the length of
              // the resulting spin: 3.
              d->mode = platform::ForceMode::VelocityChange;
              return root;
            }};
  }

  // A ready droid turned 40 degrees, with a turret turned 30 more, and an armour plate through
  // which it is hurt.
  DroidHealth* droid(const std::function<void(platform::Scene&)>& more = {}) {
    // Each call overwrites scene, rig, turret and plate, so pointers kept from an earlier call do
    // not belong to the new droid. The hook `more` runs last in the same build, so what it adds is
    // there from the first frame.
    DroidHealth* health = nullptr;
    world.build([&](platform::Scene& s) {
      scene = &s;
      rig = droids_test::droidBody(s, "droid", {3, 5, 1});
      rig.object->transform().setEulerAngles({0, 40, 0});
      paintPart(rig.object, paint);
      turret = s.createObject("turret", &rig.object->transform());
      turret->transform().setLocalPosition({0, 0.8f, 0.3f});
      turret->transform().setLocalEulerAngles({0, 30, 0});
      paintPart(turret, lamp);
      plate = s.createObject("plate", &rig.object->transform())->addComponent<ComponentHealth>();
      health = rig.object->addComponent<DroidHealth>();
      health->debris = wreck();
      if (more) more(s);
    });
    world.frames(1);
    rig.powerUp();
    return health;
  }

  // The droid is freed once the debris takes its place: the scene is asked, never the droid.
  GameObject* wreckObject() const { return scene->findByName("wreck", true); }
  // Looks among the scene's roots, since a wreck is built without a parent, and skips those
  // already destroyed but still listed.
  int wrecks() const {
    int n = 0;
    for (GameObject* root : scene->roots())
      if (root->name() == "wreck" && !root->destroyed()) ++n;
    return n;
  }
  // Steps whole frames and stops on the first one at or past t, so it can overshoot by up to a
  // frame. Checks after it need at least that much room around a change of stage. It runs no frame
  // if t has already passed.
  void runUntil(double t) {
    while (platform::Time::time < t) world.frames(1);
  }

  // Declared before the world, so it is constructed first and destroyed last, and also captures
  // what the world logs while it is torn down.
  platform::LogCapture log;
  RuntimeFixture world;
  droids_test::DroidBody rig;
  platform::Scene* scene = nullptr;
  GameObject* turret = nullptr;
  ComponentHealth* plate = nullptr;
  bool addTorque = false;
  MaterialPtr paint = std::make_shared<platform::Material>("olive");
  MaterialPtr lamp = std::make_shared<platform::Material>("lamp");
  MaterialPtr ash = std::make_shared<platform::Material>("ash");
};

TEST_F(Debris, TheWreckTakesTheDroidsPlacePartByPartAndTheDroidGoes) {
  droid();
  // The poses are copied before the killing hit, because the droid and its turret are freed soon
  // after it.
  const Vector3 turretAt = turret->transform().position();
  const platform::Quaternion turretTurn = turret->transform().rotation();
  const Vector3 droidAt = rig.object->transform().position();
  const platform::Quaternion droidTurn = rig.object->transform().rotation();
  // A Ref can still be asked whether its object is alive after the object is freed, which a raw
  // pointer cannot.
  Ref<GameObject> body = rig.object;

  // 150 exceeds the health of 100, so this single hit kills. The wreck is built inside the call:
  // the checks below find it before another frame runs.
  plate->OnDamage(DamageInfo(DamageType::Bullet, 150));
  GameObject* debris = wreckObject();
  ASSERT_NE(debris, nullptr);
  EXPECT_TRUE(debris->activeInHierarchy());
  // At this point the droid is switched off but not yet freed, so rig.object may still be read;
  // that ends with the frame run further down.
  EXPECT_FALSE(rig.object->activeSelf());

  GameObject* wreckTurret = &debris->transform().find("turret")->gameObject();
  ASSERT_NE(wreckTurret, nullptr);
  EXPECT_TRUE(near(wreckTurret->transform().position(), turretAt));
  EXPECT_LT(math::angle(wreckTurret->transform().rotation(), turretTurn), 0.01f);
  // A part the droid has not stays where the template put it on the wreck.
  GameObject& antenna = debris->transform().find("antenna")->gameObject();
  // The droid is turned about the vertical, which leaves the antenna's offset (0, 2, 0) as it is:
  // the antenna ends up 2 above the wreck's centre.
  EXPECT_TRUE(near(antenna.transform().position(), droidAt + droidTurn * Vector3(0, 2, 0)));

  // Hits through parts after death change nothing: no second wreck.
  plate->OnDamage(DamageInfo(DamageType::Bullet, 50));
  world.frames(1);
  EXPECT_EQ(wrecks(), 1);
  EXPECT_FALSE(body.alive());
}

TEST_F(Debris, TheWreckKeepsTheDroidsVelocityAndItsSpinOrARandomSpinOfItsOwn) {
  for (bool torque : {false, true}) {
    SCOPED_TRACE(torque ? "random spin" : "the droid's spin");
    addTorque = torque;
    droid();
    // Set right before the hit with no frame in between, so gravity, drag or contacts cannot
    // change the values the wreck should take over.
    rig.body->setVelocity({2, 0, 0});
    rig.body->setAngularVelocity({0, 1, 0});
    plate->OnDamage(DamageInfo(DamageType::Laser, 100));
    ASSERT_NE(wreckObject(), nullptr);
    auto* body = wreckObject()->getComponent<platform::Rigidbody>();
    EXPECT_TRUE(near(body->velocity(), {2, 0, 0}));
    // A random spin has no direction to expect, so only its length is checked, against the
    // torqueScale of 3. Without torque the wreck takes over the droid's own spin.
    if (torque)
      EXPECT_NEAR(math::magnitude(body->angularVelocity()), 3, 1e-3f);
    else
      EXPECT_TRUE(near(body->angularVelocity(), {0, 1, 0}));
  }
}

// Follows one wreck along its timeline, counted from the hit: it stands for about a second, chars
// for half a second, fades over four seconds and lasts about one second more. Each check falls
// inside a stage and away from its ends, so a frame of overshoot does not matter.
TEST_F(Debris, TheWreckStandsBurnsLosesItsPhysicsFadesAndGoes) {
  droid();
  plate->OnDamage(DamageInfo(DamageType::Laser, 100));
  const double t0 = platform::Time::time;
  // The wreck is destroyed during this test, so its end is read through a Ref. The plain
  // references below are used only while it still exists.
  Ref<GameObject> debris = wreckObject();
  ASSERT_TRUE(debris.alive());
  auto* destroyer = debris->getComponent<DroidDestroyer>();
  GameObject& smoke = debris->transform().find("smoke")->gameObject();
  GameObject& flames = debris->transform().find("flames")->gameObject();
  GameObject& antenna = debris->transform().find("antenna")->gameObject();
  auto* hullPaint = debris->getComponent<platform::MeshRenderer>();
  auto* turretPaint =
      debris->transform().find("turret")->gameObject().getComponent<platform::MeshRenderer>();

  runUntil(t0 + 0.9);  // standing still
  EXPECT_FALSE(smoke.activeSelf());
  EXPECT_EQ(hullPaint->sharedMaterial(), paint);

  runUntil(t0 + 1.2);  // burning: both parts char together, each in its own colour
  EXPECT_TRUE(smoke.activeSelf());
  const float burn = hullPaint->sharedMaterial()->getFloat(param::kBurnLevel);
  // Charring began about 0.2 s ago at a speed of 2 per second, so the level should be near 0.4;
  // the bounds leave room for frame timing.
  EXPECT_GT(burn, 0.2f);
  EXPECT_LT(burn, 1);
  EXPECT_FLOAT_EQ(turretPaint->sharedMaterial()->getFloat(param::kBurnLevel), burn);
  EXPECT_EQ(turretPaint->sharedMaterial()->color(), lamp->color());
  EXPECT_EQ(paint->getFloat(param::kBurnLevel), 0);  // the asset is never burnt
  EXPECT_TRUE(antenna.activeSelf());

  runUntil(t0 + 1.7);  // charred: stripped, fading
  EXPECT_FALSE(antenna.activeSelf());
  EXPECT_TRUE(flames.activeSelf());
  std::vector<platform::Collider*> volumes;
  // Inactive children are searched too, so both the solid box and the wide trigger zone must be
  // gone.
  debris->getComponentsInChildren<platform::Collider>(volumes, true);
  EXPECT_TRUE(volumes.empty());
  EXPECT_EQ(debris->getComponent<platform::Rigidbody>(), nullptr);
  EXPECT_EQ(destroyer->material, hullPaint->sharedMaterial());
  // Equal colours show that each part kept its own through the burning instead of taking the
  // ash's.
  EXPECT_EQ(hullPaint->sharedMaterial()->color(), paint->color());
  EXPECT_EQ(turretPaint->sharedMaterial()->color(), lamp->color());

  runUntil(t0 + 3.6);  // halfway through four seconds of fading
  // Visibility falls by a quarter per second, so the tolerance of 0.06 allows 0.24 s of difference
  // in timing.
  EXPECT_NEAR(turretPaint->sharedMaterial()->getFloat(param::kVisibility), 0.5f, 0.06f);
  EXPECT_EQ(ash->getFloat(param::kVisibility), 1);

  runUntil(t0 + 5.75);  // faded, and a second to go
  // At or below zero rather than equal to it, because the last step of the fade may pass zero.
  EXPECT_LE(hullPaint->sharedMaterial()->getFloat(param::kVisibility), 0);
  EXPECT_TRUE(debris.alive());
  runUntil(t0 + 6.9);
  EXPECT_FALSE(debris.alive());
}

TEST_F(Debris, ThePlayerDrivingOutOfTheWreckRemovesItAtOnce) {
  GameObject* player = nullptr;
  droid([&](platform::Scene& s) {
    // The wreck appears at the droid's place (3, 5, 1), so the player stands 2 from its centre,
    // inside the zone's reach of 4.
    player = RuntimeFixture::object(s, "robot", {5, 5, 1});  // inside the wreck's zone
    player->setTag("Player");
    player->addComponent<platform::BoxCollider>(Vector3(1));
    player->addComponent<platform::Rigidbody>()->setKinematic(true);
  });
  plate->OnDamage(DamageInfo(DamageType::Laser, 100));
  Ref<GameObject> debris = wreckObject();
  // Lets the zone notice the player inside before the player leaves. These 0.2 s end long before
  // the wreck would go by its own timeline, so its removal below must come from the player's
  // leaving.
  world.frames(10);
  ASSERT_TRUE(debris.alive());
  player->transform().setPosition({20, 5, 1});
  world.frames(2);
  EXPECT_FALSE(debris.alive());
}

// Two broken set-ups stand beside a good one, so the count of 2 also shows that the good droid is
// not reported.
TEST_F(Debris, DebrisThatCannotBurnAwayIsASetUpError) {
  world.build([&](platform::Scene& s) {
    GameObject* plain = RuntimeFixture::object(s, "plainDroid", {0, 0, 0});
    plain->addComponent<DroidHealth>()->debris = {
        "rubble", [](platform::Scene& in) { return in.createObject("rubble"); }};
    GameObject* stuck = RuntimeFixture::object(s, "stuckWreck", {0, 0, 0});
    // At a speed of 0 the burn level would never rise, and the charring would have no end.
    stuck->addComponent<DroidDestroyer>()->destructionSpeed = 0;
    GameObject* good = RuntimeFixture::object(s, "goodDroid", {0, 0, 0});
    good->addComponent<DroidHealth>()->debris = wreck();
  });
  // Drops what was logged while building, so the messages found below come from reportSetup.
  log.clear();
  EXPECT_EQ(platform::reportSetup(world.engine.activeScene()), 2);
  EXPECT_TRUE(
      log.contains("set-up: plainDroid: DroidHealth is missing debris with a DroidDestroyer"));
  EXPECT_TRUE(
      log.contains("set-up: stuckWreck: DroidDestroyer is missing destructionSpeed above 0"));
  // Checking the debris must leave nothing of it behind in the scene.
  EXPECT_EQ(world.engine.activeScene().findByName("rubble", true), nullptr);
}

}  // namespace
