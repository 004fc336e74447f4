/*
 * Turns the droid design tables into templates: functions that build a whole droid, its burning
 * debris or its charred wreck in a scene when asked. makeDroidTemplates prepares the effects and
 * two flashing paints, then fills one droid and one debris per variant and one wreck per kind. The
 * three builders share assemble, which makes the parts in table order, and the later steps find
 * those parts again by name. A droid's body gets its volume, physics, animator and health first,
 * then the AI child, and equip hangs the motor, weapon and behaviours on it. The debris template
 * has to exist before the droid's, which carries a copy of it.
 */
#include "content/droids/DroidTemplates.h"

#include <string>
#include <string_view>

#include "content/LowPoly.h"
#include "content/droids/DroidAnimation.h"
#include "content/weapons/CombatLayers.h"
#include "droids/behaviours/HoverAttackMoveController.h"
#include "droids/behaviours/ReturnMoveController.h"
#include "droids/behaviours/StaticAttackController.h"
#include "droids/behaviours/StaticReturnController.h"
#include "droids/behaviours/WalkerAttackMoveController.h"
#include "droids/behaviours/WheelerAttackMoveController.h"
#include "droids/core/AI.h"
#include "droids/core/AIActivator.h"
#include "droids/core/AISight.h"
#include "droids/health/DroidDestroyer.h"
#include "droids/health/DroidHealth.h"
#include "droids/motors/HoverMovementMotor.h"
#include "droids/motors/WalkerMovementMotor.h"
#include "droids/motors/WheelerMovementMotor.h"
#include "droids/projectiles/ParticleSystemController.h"
#include "droids/weapons/GatlingWeaponAI.h"
#include "droids/weapons/LaserWeaponAI.h"
#include "droids/weapons/ProjectileWeaponAI.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/DamageManager.h"

namespace content::droids {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Transform;
using platform::Vector3;

// Rows are read by Variant, so they must stay in the enum's order. kVariants[Wheeled2] gives
// {"tank2", Wheeled, true, 1.5}: the same design as WheeledTank, set apart by its tag and size.
// Three rows share "tank", so a tag alone does not tell the variant.
struct VariantEntry {
  const char* tag;
  Kind kind;
  bool olive;  // else gunmetal
  float scale;
};
// By Variant.
constexpr VariantEntry kVariants[VariantCount] = {
    {"tank", Hover, false, 1},   {"tank", Wheeled, true, 1},     {"tank", Turret, false, 1},
    {"tank1", Walker, false, 1}, {"tank2", Wheeled, true, 1.5f}, {"tank3", Mech, false, 1}};

// Mass of each kind's body, by Kind.
constexpr float kMass[KindCount] = {60, 300, 250, 900, 400};

// The enemy paint with the hit flash's colour: a hit tints every slot of the droid orange-red.
std::vector<MaterialPtr> flashing(const std::vector<MaterialPtr>& paint) {
  std::vector<MaterialPtr> out;
  for (const MaterialPtr& m : paint) {
    // A clone takes the flash colour, so the caller's paint keeps its own. An empty slot gets a
    // plain grey instead of being dropped, since leaving it out would shift the later materials to
    // the wrong slots.
    MaterialPtr copy = m ? m->clone() : litMaterial("droid", Color(0.3f, 0.3f, 0.3f));
    copy->setColor(platform::param::kDamageColor, Color(1.0f, 0.35f, 0.1f, 0));
    out.push_back(copy);
  }
  return out;
}

// The parts of a kind under `root`, by part index.
std::vector<GameObject*> assemble(platform::Scene& scene, GameObject& root, Kind k,
                                  const std::vector<MaterialPtr>& paint) {
  // The result has one entry for each row of the design, pose-only parts included, so an index
  // into the design is also an index into the returned list. part() and buildWreck rely on this.
  const KindDesign& design = kind(k);
  const std::vector<platform::MeshPtr>& meshes = partMeshes(k);
  std::vector<GameObject*> parts;
  for (std::size_t i = 0; i < design.parts.size(); ++i) {
    const PartDesign& p = design.parts[i];
    // A parent must stand earlier in the table than its children, because the list holds just the
    // parts made so far: part 3 may name 0, 1, 2 or -1 for the root, but not 4.
    Transform* parent =
        p.parent < 0 ? &root.transform() : &parts[static_cast<std::size_t>(p.parent)]->transform();
    GameObject* o = meshes[i] ? meshObject(scene, parent, p.name, meshes[i], paint, p.at)
                              : scene.createObject(p.name, parent);
    // This gives the pose-only objects their place; they were created without one.
    o->transform().setLocalPosition(p.at);
    // The layer is copied from the root at this moment, so callers set the root's layer before
    // they call assemble. Set later, it would leave the parts on the old one.
    o->setLayer(root.layer());
    parts.push_back(o);
  }
  return parts;
}

// Finds a part by walking the design's names in step with the built list, so k must be the kind
// the list was assembled from. An unknown name gives null: gatling's barrel loop and the debris's
// list of lost parts check for that, while the mount, aim, emitter and pod lookups use the result
// at once and need their names in the table.
GameObject* part(const std::vector<GameObject*>& parts, Kind k, std::string_view name) {
  const KindDesign& design = kind(k);
  for (std::size_t i = 0; i < design.parts.size(); ++i)
    if (name == design.parts[i].name) return parts[i];
  return nullptr;
}

// A trigger sphere on the zones' layer, hung under the body so that it travels along. The radius
// is in the body's own units, which is why callers divide metres by the droid's scale.
GameObject* zone(platform::Scene& scene, GameObject& body, const char* name, float radius) {
  GameObject* o = scene.createObject(name, &body.transform());
  o->setLayer(layers::kZones);
  o->addComponent<platform::SphereCollider>(radius)->setTrigger(true);
  return o;
}

// A short-lived particle effect switched on by the weapon and off by its own cleaner.
GameObject* flashEffect(platform::Scene& scene, Transform& parent, const char* name, int count) {
  GameObject* o = scene.createObject(name, &parent);
  auto* p = o->addComponent<platform::ParticleSystem>();
  p->maxParticles = count;
  p->looping = false;
  p->duration = 0.1f;
  p->rateOverTime = 0;
  // With no steady rate, the whole effect is this one burst, and the particle limit is the same
  // number so that the burst fits.
  p->burstCount = count;
  p->startLifetime = {0.05f, 0.12f};
  p->startSpeed = {1, 3};
  p->startSize = {0.25f, 0.45f};
  p->coneAngle = 15;
  p->material = droidFire();
  o->setActive(false);
  return o;
}

// Puts one gun on the body, aimed by the "gatling" part, and gives it up to four barrels. Each
// barrel gets its own flash and shells, while the light and the smoke belong to the mount and are
// shared. The damage per shot is the caller's: 10 for the wheeled droid, 12 for the walker.
void gatling(platform::Scene& scene, GameObject& body, const std::vector<GameObject*>& parts,
             Kind k, const DroidEffects& effects, float damagePerShot) {
  auto* gun = body.addComponent<GatlingWeaponAI>();
  GameObject* mount = part(parts, k, "gatling");
  gun->weaponTransform = &mount->transform();
  gun->cooldown = 2;
  gun->damagePerShot = damagePerShot;
  gun->offset = 0.03f;
  gun->_rangeMax = 40;
  gun->_fov = 70;
  gun->hitParticles = effects.spark;
  auto* light = mount->addComponent<platform::Light>(platform::LightType::Point);
  light->color = Color(1.0f, 0.7f, 0.35f);
  // The light starts dark and is handed to the gun as its fireLight.
  light->intensity = 0;
  light->range = 6;
  gun->fireLight = light;

  GameObject* smokeObject = scene.createObject("Barrel Smoke", &mount->transform());
  smokeObject->transform().setLocalPosition({0, 0, 0.7f});
  auto* smoke = smokeObject->addComponent<platform::ParticleSystem>();
  smoke->maxParticles = 24;
  smoke->looping = false;
  // Keeps the barrels from smoking as soon as the droid appears.
  smoke->playOnAwake = false;
  smoke->rateOverTime = 30;
  smoke->startLifetime = {0.3f, 0.6f};
  smoke->startSpeed = {0.5f, 1.2f};
  smoke->startSize = {0.15f, 0.3f};
  smoke->sizeOverLifetime = platform::Curve::linear(0, 1, 1, 2.5f);
  smoke->colorOverLifetime = platform::Gradient(Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0));
  smoke->material = droidSmoke();

  // Barrels are looked up as barrel_0 to barrel_3 and the loop ends at the first name missing, so
  // the numbers must run without a gap: with barrel_0 and barrel_2 alone, the gun would get one
  // barrel.
  for (int i = 0; i < 4; ++i) {
    GameObject* barrel = part(parts, k, "barrel_" + std::to_string(i));
    if (!barrel) break;
    GameObject* muzzle = flashEffect(scene, barrel->transform(), "Muzzle", 6);
    auto* spent = muzzle->addComponent<ParticleSystemController>();
    spent->OnlyDeactivate = true;  // off again after its flash, so the next shot flashes anew
    spent->checkFrequency = 0.1f;
    // The shells hang under the muzzle object, so they are switched on and off together with the
    // flash; one burst of a single particle throws one case.
    GameObject* shells = scene.createObject("Shells", &muzzle->transform());
    auto* shell = shells->addComponent<platform::ParticleSystem>();
    shell->looping = false;
    shell->rateOverTime = 0;
    shell->burstCount = 1;
    shell->maxParticles = 8;
    shell->startLifetime = {0.5f, 0.8f};
    shell->startSpeed = {1.5f, 2.5f};
    shell->startSize = {0.06f, 0.08f};
    shell->gravityModifier = 1;
    shell->startColor = Color(0.9f, 0.7f, 0.3f);
    shells->transform().setLocalEulerAngles({0, 90, 0});  // thrown out to the side
    GunBarrel b;
    b.barrel = &barrel->transform();
    b.muzzle = muzzle->getComponent<platform::ParticleSystem>();
    // The same smoke system goes to all the barrels, so a change made through one barrel shows for
    // the others too.
    b.smoke = smoke;
    gun->barrels.push_back(b);
  }
}

// Arms the mech and the turret. The part named by `aim` gives the weapon its direction: "body" for
// the mech, "head" for the turret. The rays start from two emitters, so both kinds need emitter_L
// and emitter_R in their tables. It needs no scene because it creates no objects.
void laser(GameObject& body, const std::vector<GameObject*>& parts, Kind k,
           const DroidEffects& effects, const char* aim) {
  auto* gun = body.addComponent<LaserWeaponAI>();
  gun->weaponTransform = &part(parts, k, aim)->transform();
  gun->cooldown = 2.5f;
  gun->_rangeMax = 40;
  gun->_fov = 50;
  gun->laserTemplate = effects.laserRay;
  for (const char* emitter : {"emitter_L", "emitter_R"})
    gun->laserTransforms.push_back(&part(parts, k, emitter)->transform());
}

// Fits the hover droid alone: the names are looked up in the Hover table, not in that of a kind
// passed in, so the list must come from a Hover assembly.
void launcher(platform::Scene& scene, GameObject& body, const std::vector<GameObject*>& parts,
              const DroidEffects& effects) {
  auto* gun = body.addComponent<ProjectileWeaponAI>();
  gun->weaponTransform = &part(parts, Hover, "hull")->transform();
  gun->cooldown = 3;
  gun->_rangeMax = 35;
  gun->projectile = effects.missile;
  for (const char* pod : {"launcher_L", "launcher_R"})
    gun->spawnPositions.push_back(&part(parts, Hover, pod)->transform());
  // One flash on the body serves both pods. Its cleaner switches it off instead of destroying it,
  // so the same object can be used for the next launch.
  GameObject* flash = flashEffect(scene, body.transform(), "Launch Flash", 10);
  auto* cleaner = flash->addComponent<ParticleSystemController>();
  cleaner->OnlyDeactivate = true;
  cleaner->checkFrequency = 0.2f;
  gun->muzzle = flash;
}

// Gives the body its mass by kind and the physics its motor expects. The mass ignores the
// variant's scale: Wheeled2 weighs 300 like WheeledTank, though it is 1.5 times the size.
platform::Rigidbody* physicalBody(GameObject& o, Kind k) {
  auto* body = o.addComponent<platform::Rigidbody>();
  body->setMass(kMass[k]);
  body->setAngularDrag(2);
  switch (k) {
    case Hover:
      // Without gravity nothing pulls the hover droid down to the street; the drag bleeds off
      // speed that no ground contact would take away.
      body->setUseGravity(false);
      body->setDrag(0.5f);
      break;
    case Mech:
    case Turret:
      body->setKinematic(true);  // the agent moves the mech; the turret stands
      break;
    default:
      // Upright on the street: it turns about world up only.
      body->setConstraints(platform::Rigidbody::FreezeRotationX |
                           platform::Rigidbody::FreezeRotationZ);
      break;
  }
  return body;
}

// The body's motor, weapon and behaviours, by kind.
void equip(platform::Scene& scene, GameObject& body, const std::vector<GameObject*>& parts, Kind k,
           const DroidEffects& effects, AI& ai) {
  // The two behaviours sit on child objects of their own, apart from the motor and weapon on the
  // body. The switch below fills both pointers for each of the five kinds, and the AI receives
  // them at the end.
  GameObject* attackObject = scene.createObject("Attack", &body.transform());
  GameObject* restObject = scene.createObject("Rest", &body.transform());
  AIBehaviour* attack = nullptr;
  AIBehaviour* rest = nullptr;
  switch (k) {
    case Hover: {
      auto* motor = body.addComponent<HoverMovementMotor>();
      motor->hoverHeight = kHoverHeight;
      launcher(scene, body, parts, effects);
      attack = attackObject->addComponent<HoverAttackMoveController>();
      rest = restObject->addComponent<ReturnMoveController>();
      break;
    }
    case Wheeled: {
      auto* motor = body.addComponent<WheelerMovementMotor>();
      motor->rightWheel = part(parts, k, "wheel_R");
      motor->leftWheel = part(parts, k, "wheel_L");
      // A wheel of radius 0.5 rolls 2 x 3.14 x 0.5 = 3.14 units in a full turn, and 360 / 3.14 is
      // about 115 degrees per unit.
      motor->wheelMoveSpeed = 115;  // degrees of roll per unit: a wheel of 0.5 m
      gatling(scene, body, parts, k, effects, 10);
      auto* chase = attackObject->addComponent<WheelerAttackMoveController>();
      chase->targetDistanceMin = 15;  // holds off at gun range rather than ramming
      chase->targetDistanceMax = 18;
      attack = chase;
      rest = restObject->addComponent<ReturnMoveController>();
      break;
    }
    case Walker:
    case Mech: {
      auto* motor = body.addComponent<WalkerMovementMotor>();
      motor->walkingSpeed = k == Mech ? 3.0f : 3.5f;
      // Maps -3 to 3 evenly onto -1 to 1, so 1.5 gives 0.5 and 0 gives 0.
      motor->horizontalScaleCurve = platform::Curve::linear(-3, -1, 3, 1);
      if (k == Mech) {
        auto* agent = body.addComponent<platform::NavMeshAgent>();
        // The same 3 as the mech's walkingSpeed above; change them together or the two will
        // disagree.
        agent->speed = 3;
        agent->stoppingDistance = 1;
        laser(body, parts, k, effects, "body");
      } else {
        gatling(scene, body, parts, k, effects, 12);
      }
      auto* chase = attackObject->addComponent<WalkerAttackMoveController>();
      // The band from 9 to 13 lies well inside the 40 that both the gatling and the laser reach,
      // so the droid can still fire from where it holds.
      chase->targetDistanceMin = 9;
      chase->targetDistanceMax = 13;
      attack = chase;
      rest = restObject->addComponent<ReturnMoveController>();
      break;
    }
    // The turret has no motor: both behaviours work on the same head, which also aims the laser,
    // so turning the head is what points the weapon.
    case Turret: {
      laser(body, parts, k, effects, "head");
      auto* aim = attackObject->addComponent<StaticAttackController>();
      aim->head = part(parts, k, "head");
      aim->rotationSpeed = 2;
      auto* home = restObject->addComponent<StaticReturnController>();
      home->head = part(parts, k, "head");
      attack = aim;
      rest = home;
      break;
    }
    default:
      break;
  }
  ai.behaviourOnSpotted = attack;
  ai.behaviourOnLostTrack = rest;
}

// Builds one droid. The tag, layer and scale go on the root first, since assemble copies the layer
// and the scale then applies to the parts and the volume alike. The animator must be on the body
// and equip must have run before the weapon is given its animator near the end.
GameObject* buildDroid(platform::Scene& scene, Variant v, const std::vector<MaterialPtr>& paint,
                       const DroidEffects& effects, const platform::Template& debris) {
  const VariantEntry& entry = kVariants[v];
  const Kind k = entry.kind;
  const KindDesign& design = kind(k);
  GameObject* body = scene.createObject(design.name);
  body->setTag(entry.tag);
  body->setLayer(layers::kEnemies);
  body->transform().setLocalScale(Vector3(entry.scale));
  const std::vector<GameObject*> parts = assemble(scene, *body, k, paint);

  // One box on the root stands for the whole droid; assemble gives the parts no volumes.
  body->addComponent<platform::BoxCollider>(design.volumeSize)->setCenter(design.volumeCenter);
  physicalBody(*body, k);
  body->addComponent<platform::Animator>(droidAnimation(k));
  auto* health = body->addComponent<DroidHealth>();
  health->useMaterial = true;
  // The health keeps the debris as a template, so no debris is built along with the droid.
  health->debris = debris;
  body->addComponent<DamageManager>()->HP = 100;
  auto* sight = body->addComponent<AISight>();
  sight->sight = part(parts, k, design.eye);

  // The zones keep their radii in metres whatever the droid's size.
  GameObject* brain = zone(scene, *body, "AI", kDetectionRadius / entry.scale);
  auto* ai = brain->addComponent<AI>();
  equip(scene, *body, parts, k, effects, *ai);
  // Asking for WeaponAI avoids a case for each weapon type. It has to follow equip, which is where
  // the weapon is added.
  if (auto* weapon = body->getComponent<WeaponAI>())
    weapon->_animator = body->getComponent<platform::Animator>();

  // For Wheeled2 the radius passed is 35 / 1.5 = 23.3, which the body's scale brings back to 35 m.
  // It is wider than the 20 m detection zone around the same centre, so an approaching player
  // enters this one first.
  GameObject* wake = zone(scene, *body, "Activator", kActiveRadius / entry.scale);
  ai->activator = wake->addComponent<AIActivator>();
  // Sleeping, the body hangs under the activator, switched off: the activator carries the tag
  // too, so the droid is still found by it where it sleeps.
  wake->setTag(entry.tag);
  wake->setActive(false);
  return body;
}

// Fire and smoke while the debris burns, embers once it is charred.
GameObject* fireEffect(platform::Scene& scene, Transform& parent, const char* name, bool embers) {
  GameObject* o = scene.createObject(name, &parent);
  o->transform().setLocalPosition({0, 1, 0});
  // Tips the emitter so that its z axis points up and the particles rise.
  o->transform().setLocalEulerAngles({-90, 0, 0});
  auto* p = o->addComponent<platform::ParticleSystem>();
  p->maxParticles = embers ? 30 : 60;
  p->rateOverTime = embers ? 12 : 30;
  p->startLifetime = embers ? platform::RandomRange{0.6f, 1.2f} : platform::RandomRange{0.8f, 1.6f};
  p->startSpeed = embers ? platform::RandomRange{0.5f, 1.5f} : platform::RandomRange{1, 2.5f};
  p->startSize = embers ? platform::RandomRange{0.08f, 0.16f} : platform::RandomRange{0.6f, 1.2f};
  p->coneAngle = 25;
  p->shapeRadius = 0.5f;
  // Smoke swells from 0.8 to 2.2 times its size as it ages, while embers shrink from 0.8 to 0.2.
  p->sizeOverLifetime = platform::Curve::linear(0, 0.8f, 1, embers ? 0.2f : 2.2f);
  p->colorOverLifetime =
      embers ? platform::Gradient(Color(1, 0.6f, 0.2f, 1), Color(1, 0.2f, 0, 0))
             : platform::Gradient(Color(0.5f, 0.48f, 0.45f, 0.8f), Color(0.2f, 0.2f, 0.2f, 0));
  p->material = embers ? droidFire() : droidSmoke();
  if (!embers) {
    // The flames hang under the smoke object, so they share its upward tilt and go on and off with
    // it.
    GameObject* flames = scene.createObject("Flames", &o->transform());
    auto* f = flames->addComponent<platform::ParticleSystem>();
    f->maxParticles = 40;
    f->rateOverTime = 30;
    f->startLifetime = {0.3f, 0.6f};
    f->startSpeed = {1, 2};
    f->startSize = {0.4f, 0.8f};
    f->coneAngle = 20;
    f->shapeRadius = 0.4f;
    f->sizeOverLifetime = platform::Curve::linear(0, 1, 1, 0.3f);
    f->colorOverLifetime = platform::Gradient(Color(1, 0.8f, 0.4f, 1), Color(1, 0.25f, 0.05f, 0));
    f->material = droidFire();
  }
  o->setActive(false);
  return o;
}

// The burnt look, made on the first call and kept for the life of the process. All debris are
// handed this same material.
const MaterialPtr& ash() {
  static const MaterialPtr m = [] {
    MaterialPtr a = litMaterial("droid ash", Color(0.18f, 0.17f, 0.16f));
    a->setFloat(platform::param::kBurnLevel, 1);
    a->setFloat(platform::param::kVisibility, 1);
    return a;
  }();
  return m;
}

// Builds the debris with the droid's own design, scale, volume and mass, so it matches the droid
// it replaces. The destroyer gets everything it needs here: the push settings, the two effects,
// the parts to lose and the burnt material.
GameObject* buildDebris(platform::Scene& scene, Variant v, const std::vector<MaterialPtr>& paint) {
  const VariantEntry& entry = kVariants[v];
  const Kind k = entry.kind;
  const KindDesign& design = kind(k);
  GameObject* root = scene.createObject(std::string(design.name) + " Debris");
  root->setLayer(layers::kWrecks);
  root->transform().setLocalScale(Vector3(entry.scale));
  const std::vector<GameObject*> parts = assemble(scene, *root, k, paint);
  root->addComponent<platform::BoxCollider>(design.volumeSize)->setCenter(design.volumeCenter);
  auto* body = root->addComponent<platform::Rigidbody>();
  body->setMass(kMass[k]);
  body->setAngularDrag(1);

  auto* destroyer = root->addComponent<DroidDestroyer>();
  destroyer->destructionSpeed = 0.8f;
  destroyer->addTorque = true;
  destroyer->torqueScale = 1.5f;
  destroyer->mode = platform::ForceMode::VelocityChange;
  // Both effects are built switched off, and the destroyer holds them separately: the fire as its
  // main effect, the embers among its burn effects.
  destroyer->effect = fireEffect(scene, root->transform(), "Fire", false);
  destroyer->burnEffects.emplace_back(fireEffect(scene, root->transform(), "Embers", true));
  for (const char* lost : design.lostOnBurning)
    if (GameObject* o = part(parts, k, lost)) destroyer->partsToDestroy.emplace_back(o);
  destroyer->burnMaterial = ash();
  // A player who drives far off takes the burning wreck with him out of the world.
  zone(scene, *root, "Wreck Zone", 60 / entry.scale);
  return root;
}

// The flying wreck of a player's kill: the kind's parts, charred, each with its own volume on
// the wrecks' layer so the kill's burst can send them apart.
GameObject* buildWreck(platform::Scene& scene, Kind k) {
  // Takes the place of the paint in assemble, so its four entries must keep the slot order of the
  // paints. It is made once and shared by all wrecks.
  static const std::vector<MaterialPtr> charred = [] {
    MaterialPtr paint = litMaterial("droid char", Color(0.24f, 0.22f, 0.2f));
    paint->setFloat(platform::param::kBurnLevel, 0.8f);
    MaterialPtr dark = litMaterial("droid char dark", Color(0.08f, 0.08f, 0.08f));
    dark->setFloat(platform::param::kBurnLevel, 0.9f);
    MaterialPtr embers = glowMaterial("droid embers", Color(1.0f, 0.35f, 0.08f));
    return std::vector<MaterialPtr>{paint, dark, embers, dark};
  }();
  // Wrecks go by kind, not variant, so the root keeps a scale of 1: WheeledTank and Wheeled2 share
  // one wreck, and the 1.5 is not applied here.
  const KindDesign& design = kind(k);
  GameObject* root = scene.createObject(std::string(design.name) + " Wreck");
  root->setLayer(layers::kWrecks);
  const std::vector<GameObject*> parts = assemble(scene, *root, k, charred);
  const std::vector<platform::MeshPtr>& meshes = partMeshes(k);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A pose-only part has no mesh to measure and gets no volume. Parts and meshes are both in
    // table order, so i pairs them.
    if (!meshes[i]) continue;
    const platform::Bounds& b = meshes[i]->bounds();
    // No side may be thinner than 0.1, so that a flat plate still has a solid volume: 0.5 x 0.04 x
    // 0.3 becomes 0.5 x 0.1 x 0.3.
    parts[i]
        ->addComponent<platform::BoxCollider>(glm::max(b.size(), Vector3(0.1f)))
        ->setCenter(b.center);
  }
  return root;
}

}  // namespace

const char* tagOf(Variant v) { return kVariants[v].tag; }

DroidTemplates makeDroidTemplates(const std::vector<MaterialPtr>& olive,
                                  const std::vector<MaterialPtr>& gunmetal,
                                  const platform::Template& explosion) {
  DroidTemplates t;
  // The effects come first because each droid's function below captures a copy of them.
  t.effects = makeDroidEffects(explosion);
  const std::vector<MaterialPtr> oliveFlash = flashing(olive);
  const std::vector<MaterialPtr> gunmetalFlash = flashing(gunmetal);
  for (int i = 0; i < VariantCount; ++i) {
    const Variant v = Variant(i);
    const std::vector<MaterialPtr>& paint = kVariants[v].olive ? oliveFlash : gunmetalFlash;
    const std::string name = kind(kVariants[v].kind).name;
    // Filled before the droid of the same variant, which copies it when captured; in the other
    // order the droid would carry an empty template. The paint is captured as a copy too, because
    // the two flashing lists end with this call.
    t.debris[v] = {name + " Debris",
                   [v, paint](platform::Scene& scene) { return buildDebris(scene, v, paint); }};
    t.droids[v] = {name,
                   [v, paint, effects = t.effects, debris = t.debris[v]](platform::Scene& scene) {
                     return buildDroid(scene, v, paint, effects, debris);
                   },
                   kVariants[v].tag};
  }
  for (int k = 0; k < KindCount; ++k) {
    t.wrecks[static_cast<std::size_t>(k)] = {
        std::string(kind(Kind(k)).name) + " Wreck",
        [k](platform::Scene& scene) { return buildWreck(scene, Kind(k)); }};
  }
  return t;
}

// The pointers lead into this object, so they hold as long as it stays where it is and are not
// valid for a copy. There are 23: six droids, six debris, five wrecks and six effects. The wrecks
// need their own loop because their array has a different length.
std::vector<const platform::Template*> DroidTemplates::all() const {
  std::vector<const platform::Template*> out;
  for (const auto* list : {&droids, &debris})
    for (const platform::Template& t : *list) out.push_back(&t);
  for (const platform::Template& t : wrecks) out.push_back(&t);
  for (const platform::Template* t : {&effects.missile, &effects.blast, &effects.spark,
                                      &effects.laserRay, &effects.laserImpact, &effects.arrival})
    out.push_back(t);
  return out;
}

}  // namespace content::droids
