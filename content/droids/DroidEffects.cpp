/*
 * Describes the droids' shots and effects as templates, each holding a function that builds a
 * fresh object in a given scene. makeDroidEffects links them: the missile carries the blast it
 * ends in, and the laser ray carries its impact. Materials and meshes kept in function statics are
 * made on first use and shared by later builds, while objects and their components are new each
 * time. The spent particle effects are left to a cleaner, which switches them off or removes them.
 */
#include "content/droids/DroidEffects.h"

#include "content/LowPoly.h"
#include "content/weapons/CombatLayers.h"
#include "droids/projectiles/ParticleSystemController.h"
#include "droids/projectiles/ProjectileTargetable.h"
#include "droids/projectiles/SpawnEffectController.h"
#include "droids/weapons/LaserRayFX.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/Damage1.h"

namespace content::droids {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Vector3;

MaterialPtr effectMaterial(const char* name, platform::ShaderKind kind, Color color) {
  auto m = std::make_shared<platform::Material>(name, kind);
  m->setColor(color);
  return m;
}

const MaterialPtr& laserMaterial() {
  static const MaterialPtr m =
      effectMaterial("droid laser", platform::ShaderKind::Additive, Color(1.0f, 0.15f, 0.1f));
  return m;
}

// Missiles neither stop at nor hit the droids, their zones, other shots and wrecks.
constexpr uint32_t kMissileIgnores = (1u << platform::Physics::IgnoreRaycastLayer) |
                                     (1u << layers::kEnemies) | (1u << layers::kEnemyProjectiles) |
                                     (1u << layers::kPlayerProjectiles) | (1u << layers::kWrecks);

// A cleaner that deactivates (pooled and reused) or removes its object once the last particle
// has died.
void cleanUp(GameObject& o, bool onlyDeactivate, float every = 0.25f) {
  auto* c = o.addComponent<ParticleSystemController>();
  c->OnlyDeactivate = onlyDeactivate;
  c->checkFrequency = every;
}

// With no steady rate and no looping, all the sparks come from one burst, and the particle cap
// equals its size so that none is dropped. The system is returned because laserImpactTemplate
// overrides some of these settings.
platform::ParticleSystem* sparks(GameObject& o, int count, Color from) {
  auto* p = o.addComponent<platform::ParticleSystem>();
  p->maxParticles = count;
  p->looping = false;
  p->duration = 0.2f;
  p->rateOverTime = 0;
  p->burstCount = count;
  p->startLifetime = {0.15f, 0.35f};
  p->startSpeed = {2, 6};
  p->startSize = {0.15f, 0.35f};
  p->coneAngle = 70;
  p->gravityModifier = 0.6f;
  p->colorOverLifetime = platform::Gradient(from, Color(1, 0.2f, 0.05f, 0));
  p->material = droidFire();
  return p;
}

// The blast is captured by value, so the builder does not depend on the caller's template staying
// alive or in place.
platform::Template missileTemplate(const platform::Template& blast) {
  return {"Droid Missile", [blast](platform::Scene& scene) {
            // Cylinders and cones stand along Y by default; the 90 degree turn about X lays the
            // body and nose along Z, with the nose at the positive end.
            static const platform::MeshPtr mesh =
                ShapeBuilder()
                    .cylinder({0, 0, 0}, 0.09f, 0.6f, kDark, {90, 0, 0}, 6)
                    .cone({0, 0, 0.38f}, 0.09f, 0.18f, kGlow, {90, 0, 0}, 6)
                    .build("droid/missile");
            static const std::vector<MaterialPtr> look = [] {
              const MaterialPtr red = glowMaterial("droid missile glow", Color(1, 0.25f, 0.1f));
              const MaterialPtr body = litMaterial("droid missile", Color(0.3f, 0.32f, 0.35f));
              return std::vector<MaterialPtr>{body, body, red, body};
            }();
            GameObject* o = meshObject(scene, nullptr, "Droid Missile", mesh, look);
            o->setLayer(layers::kEnemyProjectiles);
            auto* m = o->addComponent<ProjectileTargetable>();
            m->speed = 16;
            m->lifeTime = 3;
            m->radius = 0.5f;
            m->acceleration = 2;
            m->seekPrecision = 1.6f;
            m->noise = 1;
            m->ignoreLayers = kMissileIgnores;
            m->explosionTemplate = blast;

            GameObject* trail = scene.createObject("Trail", &o->transform());
            // The body is 0.6 long about the origin, so its tail is at z -0.3 and the smoke starts
            // just behind it. The half turn about Y faces the emitter away from the nose.
            trail->transform().setLocalPosition({0, 0, -0.35f});
            trail->transform().setLocalEulerAngles({0, 180, 0});
            auto* smoke = trail->addComponent<platform::ParticleSystem>();
            // The cap leaves room: 36 particles a second living at most 0.8 s make about 29 at
            // once.
            smoke->maxParticles = 40;
            smoke->rateOverTime = 36;
            smoke->startLifetime = {0.4f, 0.8f};
            smoke->startSpeed = {0.3f, 1};
            smoke->startSize = {0.2f, 0.35f};
            smoke->sizeOverLifetime = platform::Curve::linear(0, 1, 1, 3);
            smoke->colorOverLifetime =
                platform::Gradient(Color(1, 0.9f, 0.8f, 0.7f), Color(1, 1, 1, 0));
            smoke->coneAngle = 8;
            smoke->material = droidSmoke();
            // Switched off rather than removed, because the missile keeps hold of this object
            // through particleEffect.
            cleanUp(*trail, true);
            m->particleEffect = trail;
            return o;
          }};
}

// The fireball, and in it a blast that hurts the player's forms it covers and pushes what
// stands near.
platform::Template blastTemplate(const platform::Template& explosion) {
  return {"Droid Blast", [explosion](platform::Scene& scene) {
            // Without a valid fireball an empty object takes its place, so the damage below still
            // has a root to hang from.
            GameObject* root =
                explosion.valid() ? explosion.build(scene) : scene.createObject("Droid Blast");
            root->setName("Droid Blast");
            root->transform().setLocalScale(Vector3(0.6f));
            GameObject* hurt = scene.createObject("Damage", &root->transform());
            auto* d = hurt->addComponent<Damage1>();
            d->Damage = kMissileDamage;
            d->Explosive = true;
            d->ExplosionRadius = kMissileBlastRadius;
            d->ExplosionForce = 80;
            d->HitedActive = false;  // ends on its first frame
            d->TimeActive = 0;
            return root;
          }};
}

platform::Template sparkTemplate() {
  return {"Gatling Spark", [](platform::Scene& scene) {
            GameObject* o = scene.createObject("Gatling Spark");
            sparks(*o, 10, Color(1, 0.9f, 0.5f, 1));
            cleanUp(*o, true);
            return o;
          }};
}

platform::Template laserImpactTemplate() {
  return {"Laser Impact", [](platform::Scene& scene) {
            GameObject* o = scene.createObject("Laser Impact");
            auto* p = sparks(*o, 40, Color(1, 0.5f, 0.3f, 1));
            // Turns the single burst set by sparks() into a steady spray, so these lines must
            // follow that call. At 40 a second and at most 0.35 s of life about 14 are alive at
            // once, which leaves room under the cap of 40 for the bursts.
            p->looping = true;
            p->rateOverTime = 40;
            p->burstCount = 6;
            GameObject* glow = scene.createObject("Glow", &o->transform());
            auto* light = glow->addComponent<platform::Light>(platform::LightType::Point);
            light->color = Color(1, 0.3f, 0.2f);
            light->intensity = 1.5f;
            light->range = 4;
            // A looping system does not run dry by itself, so the object goes only after something
            // has stopped the spray.
            cleanUp(*o, false);
            return o;
          }};
}

platform::Template laserRayTemplate(const platform::Template& impact) {
  return {"Laser Ray", [impact](platform::Scene& scene) {
            GameObject* o = scene.createObject("Laser Ray");
            auto* line = o->addComponent<platform::LineRenderer>();
            // The points are in the object's own space, so the line turns and moves with it.
            line->useWorldSpace = false;
            line->setPositionCount(2);
            line->setPosition(1, {0, 0, 1});
            line->setSharedMaterials({laserMaterial()});
            auto* ray = o->addComponent<LaserRayFX>();
            ray->animationTime = 1.2f;
            ray->onAnimationEnd = OnAnimationEnd::Hide;
            ray->startColor = platform::Gradient(
                {{0, Color(1, 0.6f, 0.5f)}, {1, Color(1, 0.2f, 0.1f)}}, {{0, 1}, {1, 1}});
            ray->endColor =
                platform::Gradient(Color(1, 0.2f, 0.1f, 1), Color(0.8f, 0.1f, 0.05f, 1));
            // Read over the 1.2 s run, the ray shoots out within 0.18 s, holds its full length
            // until 0.96 s and is drawn back by the end.
            ray->lengthAnimation = platform::Curve({{0, 0}, {0.15f, 1}, {0.8f, 1}, {1, 0}});
            ray->width = 0.22f;
            ray->damage = 6;
            ray->damageInterval = 0.2f;
            ray->hitTemplate = impact;

            GameObject* tip = scene.createObject("Tip", &o->transform());
            auto* glow = tip->addComponent<platform::ParticleSystem>();
            glow->maxParticles = 20;
            glow->rateOverTime = 24;
            glow->startLifetime = {0.1f, 0.25f};
            glow->startSpeed = {0.5f, 1.5f};
            glow->startSize = {0.3f, 0.5f};
            glow->coneAngle = 90;
            glow->material = laserMaterial();
            ray->laserTipParticle = glow;
            GameObject* lightObject = scene.createObject("Light", &o->transform());
            lightObject->transform().setLocalPosition({0, 0, 0.3f});
            auto* light = lightObject->addComponent<platform::Light>(platform::LightType::Point);
            light->intensity = 1.5f;
            light->range = 6;
            ray->laserMainLight = light;
            o->setActive(false);  // the weapon switches it on for each run
            return o;
          }};
}

// A ring on the ground and a column of light over it; the spawn effect releases its object at
// the height of the glow.
platform::Template arrivalTemplate() {
  return {
      "Droid Arrival", [](platform::Scene& scene) {
        static const platform::MeshPtr mesh =
            ShapeBuilder()
                .cylinder({0, 0.04f, 0}, 1.6f, 0.08f, kGlow, {0, 0, 0}, 12)
                .cylinder({0, 2.0f, 0}, 0.9f, 4.0f, kGlow, {0, 0, 0}, 12)
                .build("droid/arrival");
        // Made anew for each arrival, unlike the mesh, so that two pillars can glow at different
        // strengths. Black on an additive material adds no light, so the pillar starts unseen.
        const MaterialPtr glow =
            effectMaterial("droid arrival", platform::ShaderKind::Additive, Color(0, 0, 0));
        GameObject* o = meshObject(scene, nullptr, "Droid Arrival", mesh, {glow, glow, glow, glow});
        auto* effect = o->addComponent<SpawnEffectController>();
        effect->animationTime = 2.5f;
        effect->onAnimationEnd = OnAnimationEnd::Remove;
        effect->spawnTime = 0.45f;
        // The colour climbs from black to its peak at 0.4 of the run, 1 s into 2.5, and is black
        // again at the end, so the pillar has faded by the time its object is removed.
        effect->glowIntensity = platform::Gradient(
            {{0, Color(0, 0, 0)}, {0.4f, Color(1, 0.35f, 0.2f)}, {1, Color(0, 0, 0)}},
            {{0, 1}, {1, 1}});
        return o;
      }};
}

}  // namespace

// Every caller gets the same material, so recolouring it would change the sparks and whatever else
// draws with it.
const MaterialPtr& droidFire() {
  static const MaterialPtr m =
      effectMaterial("droid fire", platform::ShaderKind::Additive, Color(1.0f, 0.5f, 0.15f));
  return m;
}

// Not additive like the fire: added to the scene, dark grey could only brighten what lies behind
// it.
const MaterialPtr& droidSmoke() {
  static const MaterialPtr m =
      effectMaterial("droid smoke", platform::ShaderKind::Particle, Color(0.2f, 0.2f, 0.2f, 0.8f));
  return m;
}

DroidEffects makeDroidEffects(const platform::Template& explosion) {
  DroidEffects e;
  // The missile and ray builders copy the template they are given, so the blast and the impact
  // must be filled in before them. The other way round they would carry empty ones.
  e.blast = blastTemplate(explosion);
  e.missile = missileTemplate(e.blast);
  e.spark = sparkTemplate();
  e.laserImpact = laserImpactTemplate();
  e.laserRay = laserRayTemplate(e.laserImpact);
  e.arrival = arrivalTemplate();
  return e;
}

}  // namespace content::droids
