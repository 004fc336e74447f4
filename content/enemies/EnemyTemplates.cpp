/*
 * Makes the templates of the simpler enemies: the counted kinds from a table, a small car for the
 * spawner and a turret on a post. Nothing is built until a template's function runs on a scene; it
 * then takes the shared meshes, adds volume and physics, and fits a launcher that fires by itself.
 * armed() does this for the table's kinds and the spawned car alike, while the turret is put
 * together by hand and shares just gun() with them.
 */
#include "content/enemies/EnemyTemplates.h"

#include "content/LowPoly.h"
#include "content/enemies/EnemyMeshes.h"
#include "content/weapons/CombatLayers.h"
#include "content/weapons/CombatSounds.h"
#include "content/weapons/WeaponMeshes.h"
#include "packages/weaponsystem/WeaponLauncher.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/DamageManager.h"
#include "weapons/EnemyShoot1.h"

namespace content::enemies {
namespace {

using platform::GameObject;
using platform::Vector3;

enum class Paint { Olive, Gunmetal };

// One row per enemy. The mesh is named by a pointer to a member, so the table can be set up
// without building any mesh. In all the rows the centre's height is half the size's, which rests
// the volume on the ground: the car has 0.8 for a height of 1.6.
struct KindEntry {
  const char* tag;  // also the object's name
  platform::MeshPtr EnemyMeshes::*mesh;
  Paint paint;
  Vector3 center, size;  // the solid volume about the root, which stands on the ground
  float mass;
  Vector3 muzzle;  // where its gun fires from
};
// By Kind.
const KindEntry kKinds[KindCount] = {{"Enemy",
                                      &EnemyMeshes::car,
                                      Paint::Olive,
                                      {0, 0.8f, 0},
                                      {1.9f, 1.6f, 4.5f},
                                      1200,
                                      {0, 1.3f, 2.4f}},
                                     {"tank",
                                      &EnemyMeshes::droid,
                                      Paint::Gunmetal,
                                      {0, 1.3f, 0},
                                      {1.6f, 2.6f, 1.6f},
                                      300,
                                      {0, 1.75f, 0.9f}},
                                     {"tank1",
                                      &EnemyMeshes::humanoid,
                                      Paint::Gunmetal,
                                      {0, 1.55f, 0},
                                      {1.6f, 3.1f, 0.8f},
                                      400,
                                      {0.8f, 1.5f, 0.5f}},
                                     {"tank2",
                                      &EnemyMeshes::tank,
                                      Paint::Olive,
                                      {0, 1.1f, 0},
                                      {3.6f, 2.2f, 7.0f},
                                      4000,
                                      {0, 1.8f, 4.5f}},
                                     {"tank3",
                                      &EnemyMeshes::mech,
                                      Paint::Gunmetal,
                                      {0, 1.5f, 0},
                                      {2.8f, 3.0f, 1.8f},
                                      1500,
                                      {1.2f, 2.5f, 1.2f}}};

// The enemies' own guns: a slow round every two seconds at the player's form within range.
constexpr float kEnemyFireRate = 0.5f;
// At a steady 45 units a second, a round takes about 0.8 seconds to cross this range.
constexpr float kEnemyRange = 35;
// The turret keeps up a stream while the player is within range.
constexpr float kTurretFireRate = 4;
constexpr float kTurretRange = 40;
constexpr float kShellSpeed = 45;

// Adds a self-firing launcher and the sound source for its shots to one object. The muzzle is not
// set here, so the caller must set it on the launcher returned.
packages::WeaponLauncher* gun(GameObject& on, const platform::Template& shell, float rate,
                              float range) {
  auto* launcher = on.addComponent<packages::WeaponLauncher>();
  launcher->projectile = shell;
  launcher->fireRate = rate;
  launcher->muzzleSpeed = kShellSpeed;
  launcher->autoFire = true;
  launcher->autoFireRange = range;
  launcher->launchSound = sounds::gunShot();
  auto* source = on.addComponent<platform::AudioSource>();
  source->playOnAwake = false;
  // Full spatial blend makes the shot sound from where the gun stands.
  source->spatialBlend = 1;
  return launcher;
}

// A counted enemy's body: solid, heavy, upright, on the enemies' layer, 100 hit points.
void armed(GameObject& o, const KindEntry& kind, const platform::Template& shell) {
  o.setTag(kind.tag);
  o.setLayer(layers::kEnemies);
  o.addComponent<platform::BoxCollider>(kind.size)->setCenter(kind.center);
  auto* body = o.addComponent<platform::Rigidbody>();
  body->setMass(kind.mass);
  body->setConstraints(platform::Rigidbody::FreezeRotationX | platform::Rigidbody::FreezeRotationZ);
  o.addComponent<DamageManager>()->HP = 100;
  // The muzzle is a child of the body, so it moves and turns with the enemy.
  GameObject* muzzle = o.scene().createObject("muzzle", &o.transform());
  muzzle->transform().setLocalPosition(kind.muzzle);
  gun(o, shell, kEnemyFireRate, kEnemyRange)->muzzle = muzzle;
}

// The spawned car: the car's model and volume at a tenth of size under a root that the spawner
// scales by 5 to 19, so it lands between half and twice a car's size.
constexpr float kSpawnedScale = 0.1f;

}  // namespace

// Fills the templates. Their functions run after this call has returned, so they hold copies of
// the paints and the shell; just the table row is held by reference, which is sound because kKinds
// lasts as long as the process.
EnemyTemplates makeEnemyTemplates(const std::vector<platform::MaterialPtr>& olive,
                                  const std::vector<platform::MaterialPtr>& gunmetal,
                                  const platform::Template& shell) {
  EnemyTemplates t;
  for (int k = 0; k < KindCount; ++k) {
    const KindEntry& kind = kKinds[k];
    const auto& materials = kind.paint == Paint::Olive ? olive : gunmetal;
    t.kinds[static_cast<std::size_t>(k)] = {
        kind.tag,
        [&kind, materials, shell](platform::Scene& scene) {
          // The mesh set is fetched when the enemy is built, not when the template is made.
          GameObject* o = meshObject(scene, nullptr, kind.tag, meshes().*kind.mesh, materials);
          armed(*o, kind, shell);
          return o;
        },
        kind.tag};
  }

  // Half of the tenth-size volume: 1.9 x 1.6 x 4.5 times 0.05 gives 0.095 x 0.08 x 0.225, before
  // the spawner's scale.
  t.spawnedCarHalfSize = kKinds[Car].size * (kSpawnedScale / 2);
  t.spawnedCar = {"SpawnedCar",
                  [olive, shell](platform::Scene& scene) {
                    const KindEntry& car = kKinds[Car];
                    GameObject* o = scene.createObject("Enemy");
                    // The model hangs under the root with its own scale of 0.1, so the spawner can
                    // set the root's scale without undoing it.
                    GameObject* look =
                        meshObject(scene, &o->transform(), "Look", meshes().car, olive);
                    look->transform().setLocalScale(Vector3(kSpawnedScale));
                    // Works on a copy of the row. Centre, size and muzzle must shrink by hand,
                    // because the volume and muzzle go on the unscaled root and not on the small
                    // model. At a spawner scale of 10 they are back to the full car's measures.
                    KindEntry small = car;
                    small.center *= kSpawnedScale;
                    small.size *= kSpawnedScale;
                    small.muzzle *= kSpawnedScale;
                    // A spawned car is light for its size: the drop must not shake the street.
                    small.mass = 600;
                    armed(*o, small, shell);
                    return o;
                  },
                  kKinds[Car].tag};

  // A fixed post with a separate head. It has no tag, hit points or physics body, unlike the
  // enemies that armed() makes.
  t.turret = {
      "Turret", [gunmetal, shell](platform::Scene& scene) {
        const weapons::WeaponMeshes& m = weapons::meshes();
        GameObject* root = meshObject(scene, nullptr, "Turret", m.turretBase, gunmetal);
        root->setLayer(layers::kEnemies);
        // The volume covers the post from 0 to 8; the head sits above it at 8.6 and has no volume
        // of its own.
        root->addComponent<platform::BoxCollider>(Vector3(0.8f, 8, 0.8f))->setCenter({0, 4, 0});
        GameObject* head = scene.createObject("Turret Head", &root->transform());
        head->transform().setLocalPosition({0, 8.6f, 0});
        head->setLayer(layers::kEnemies);
        auto* aim = head->addComponent<EnemyShoot1>();
        GameObject* guns = meshObject(scene, &head->transform(), "Guns", m.turretHead, gunmetal);
        guns->setLayer(layers::kEnemies);
        GameObject* muzzle = scene.createObject("muzzle", &guns->transform());
        muzzle->transform().setLocalPosition({0, 0, 1.8f});
        // The launcher sits on the guns, under the head, so the muzzle follows wherever the head
        // turns. The aiming script is then given that same object as its `shoot`.
        gun(*guns, shell, kTurretFireRate, kTurretRange)->muzzle = muzzle;
        aim->shoot = guns;
        return root;
      }};
  return t;
}

// Lists the kinds first, then the spawned car and the turret. The pointers lead into this object,
// so it must outlive them and stay in place.
std::vector<const platform::Template*> EnemyTemplates::all() const {
  std::vector<const platform::Template*> out;
  for (const platform::Template& t : kinds) out.push_back(&t);
  out.push_back(&spawnedCar);
  out.push_back(&turret);
  return out;
}

}  // namespace content::enemies
