#include "content/weapons/WeaponTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/LowPoly.h"
#include "content/weapons/CombatLayers.h"
#include "content/weapons/CombatSounds.h"
#include "content/weapons/Payloads.h"
#include "content/weapons/WeaponMeshes.h"
#include "mission/RocketColisionChecker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace content::weapons {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::MeshPtr;
using platform::Vector3;

constexpr float kRocketLife = 8;     // seconds a rocket that hits nothing flies
constexpr float kRoundLife = 3;      // the same for a weapon's round
constexpr float kExplosionLife = 3;  // the smoke has cleared by then

MaterialPtr effectMaterial(const char* name, platform::ShaderKind kind, Color color) {
  auto m = std::make_shared<platform::Material>(name, kind);
  m->setColor(color);
  return m;
}

const MaterialPtr& fireMaterial() {
  static const MaterialPtr m =
      effectMaterial("fire", platform::ShaderKind::Additive, Color(1.0f, 0.55f, 0.18f));
  return m;
}

const MaterialPtr& smokeMaterial() {
  static const MaterialPtr m =
      effectMaterial("smoke", platform::ShaderKind::Particle, Color(0.22f, 0.21f, 0.2f, 0.8f));
  return m;
}

// A payload ends on a contact with anything not tagged as itself: projectiles carry their own
// tag, so that they end on the untagged streets and walls.
constexpr const char* kProjectileTag = "Projectile";

// A body without gravity flying a straight line, with continuous collision so that it cannot
// step through a thin wall or a car between two physics steps.
void flying(GameObject& o, float radius, int layer) {
  o.setTag(kProjectileTag);
  o.setLayer(layer);
  o.addComponent<platform::SphereCollider>(radius);
  auto* body = o.addComponent<platform::Rigidbody>();
  body->setMass(0.5f);
  body->setUseGravity(false);
  body->setContinuousCollision(true);
  body->setDrag(0);
}

// A thin trail of smoke behind a flying rocket.
void smokeTrail(platform::Scene& scene, GameObject& rocket) {
  GameObject* trail = scene.createObject("Trail", &rocket.transform());
  trail->transform().setLocalPosition({0, 0, -0.5f});
  trail->transform().setLocalEulerAngles({0, 180, 0});
  auto* smoke = trail->addComponent<platform::ParticleSystem>();
  smoke->maxParticles = 48;
  smoke->rateOverTime = 40;
  smoke->startLifetime = {0.5f, 0.9f};
  smoke->startSpeed = {0.5f, 1.5f};
  smoke->startSize = {0.25f, 0.45f};
  smoke->sizeOverLifetime = platform::Curve::linear(0, 1, 1, 3);
  smoke->colorOverLifetime = platform::Gradient(Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0));
  smoke->coneAngle = 8;
  smoke->material = smokeMaterial();
}

// The rocket wrecks a traffic car it touches with the same explosion and wreck as a kill.
platform::Template rocketTemplate(const std::vector<MaterialPtr>& paint,
                                  const platform::Template& blast,
                                  const platform::Template& carWreck) {
  return {"Rocket",
          [paint, blast, carWreck](platform::Scene& scene) {
            GameObject* o = meshObject(scene, nullptr, "Rocket", meshes().rocket, paint);
            flying(*o, 0.35f, layers::kPlayerProjectiles);
            smokeTrail(scene, *o);
            arm(*o, kRocketPayload, blast);
            auto* wrecker = o->addComponent<RocketColisionChecker>();
            wrecker->bulletCarExplosion = blast;
            wrecker->dummyCar = carWreck;
            o->destroy(kRocketLife);
            return o;
          },
          kProjectileTag};
}

platform::Template roundTemplate(const char* name, MeshPtr WeaponMeshes::*mesh, float radius,
                                 const Payload& payload, const std::vector<MaterialPtr>& materials,
                                 const platform::Template& effect) {
  return {name,
          [name, mesh, radius, payload, materials, effect](platform::Scene& scene) {
            GameObject* o = meshObject(scene, nullptr, name, meshes().*mesh, materials);
            flying(*o, radius, layers::kPlayerProjectiles);
            arm(*o, payload, effect);
            o->destroy(kRoundLife);
            return o;
          },
          kProjectileTag};
}

platform::Template enemyShellTemplate(const std::vector<MaterialPtr>& materials,
                                      const platform::Template& effect) {
  return {"EnemyShell",
          [materials, effect](platform::Scene& scene) {
            GameObject* o =
                meshObject(scene, nullptr, "EnemyShell", meshes().enemyShell, materials);
            flying(*o, 0.3f, layers::kEnemyProjectiles);
            arm(*o, kEnemyShellPayload, effect);
            o->destroy(kRoundLife);
            return o;
          },
          kProjectileTag};
}

// A fireball of additive billboards, a column of smoke, a flash of light and the bang; the
// whole of it goes once the smoke has cleared.
platform::Template explosionTemplate() {
  return {"Explosion", [](platform::Scene& scene) {
            GameObject* root = scene.createObject("Explosion");
            auto* fire = root->addComponent<platform::ParticleSystem>();
            fire->maxParticles = 40;
            fire->looping = false;
            fire->duration = 0.4f;
            fire->rateOverTime = 0;
            fire->burstCount = 40;
            fire->startLifetime = {0.35f, 0.8f};
            fire->startSpeed = {3, 9};
            fire->startSize = {1.5f, 3.2f};
            fire->startRotation = {0, 360};
            fire->coneAngle = 90;
            fire->shapeRadius = 0.8f;
            fire->drag = 2.5f;
            fire->sizeOverLifetime = platform::Curve::linear(0, 0.6f, 1, 1.6f);
            fire->colorOverLifetime = platform::Gradient({{0, Color(1, 0.9f, 0.6f)},
                                                          {0.5f, Color(1, 0.4f, 0.1f)},
                                                          {1, Color(0.4f, 0.1f, 0.05f)}},
                                                         {{0, 1}, {0.6f, 0.8f}, {1, 0}});
            fire->material = fireMaterial();
            root->transform().setEulerAngles({-90, 0, 0});  // the cone opens upward

            GameObject* smokeObject = scene.createObject("Smoke", &root->transform());
            auto* smoke = smokeObject->addComponent<platform::ParticleSystem>();
            smoke->maxParticles = 60;
            smoke->looping = false;
            smoke->duration = 1.0f;
            smoke->rateOverTime = 40;
            smoke->burstCount = 14;
            smoke->startLifetime = {1.2f, 2.0f};
            smoke->startSpeed = {1.5f, 4};
            smoke->startSize = {1.8f, 3.0f};
            smoke->startRotation = {0, 360};
            smoke->coneAngle = 30;
            smoke->shapeRadius = 1.0f;
            smoke->gravityModifier = -0.08f;  // hot smoke rises
            smoke->drag = 0.8f;
            smoke->sizeOverLifetime = platform::Curve::linear(0, 0.8f, 1, 2.4f);
            smoke->colorOverLifetime =
                platform::Gradient(Color(0.9f, 0.85f, 0.8f, 0.85f), Color(0.5f, 0.5f, 0.5f, 0));
            smoke->material = smokeMaterial();

            GameObject* flash = scene.createObject("Flash", &root->transform());
            auto* light = flash->addComponent<platform::Light>(platform::LightType::Point);
            light->color = Color(1.0f, 0.65f, 0.3f);
            light->intensity = 4;
            light->range = 24;
            flash->destroy(0.2f);

            auto* bang = root->addComponent<platform::AudioSource>();
            bang->spatialBlend = 1;
            bang->setClip(sounds::explosion());
            root->destroy(kExplosionLife);
            return root;
          }};
}

// With `knock`, the strike is heard where it lands: the player's rounds knock on whatever they
// meet (a droid, a car, a wall). Enemy rounds stay silent: the form they hit plays its own.
platform::Template hitSparkTemplate(bool knock) {
  return {"HitSpark", [knock](platform::Scene& scene) {
            GameObject* root = scene.createObject("HitSpark");
            auto* sparks = root->addComponent<platform::ParticleSystem>();
            sparks->maxParticles = 12;
            sparks->looping = false;
            sparks->duration = 0.2f;
            sparks->rateOverTime = 0;
            sparks->burstCount = 12;
            sparks->startLifetime = {0.15f, 0.35f};
            sparks->startSpeed = {3, 7};
            sparks->startSize = {0.2f, 0.4f};
            sparks->coneAngle = 70;
            sparks->gravityModifier = 0.6f;
            sparks->colorOverLifetime =
                platform::Gradient(Color(1, 0.85f, 0.5f, 1), Color(1, 0.3f, 0.1f, 0));
            sparks->material = fireMaterial();
            if (knock) {
              auto* sound = root->addComponent<platform::AudioSource>();
              sound->spatialBlend = 1;
              sound->volume = 0.6f;
              sound->setClip(sounds::hit());
            }
            return root;
          }};
}

platform::Template modelTemplate(const char* name, MeshPtr WeaponMeshes::*mesh,
                                 const std::vector<MaterialPtr>& paint) {
  return {name, [name, mesh, paint](platform::Scene& scene) {
            return meshObject(scene, nullptr, name, meshes().*mesh, paint);
          }};
}

}  // namespace

WeaponTemplates makeWeaponTemplates(const std::vector<MaterialPtr>& paint,
                                    const platform::Template& carWreck) {
  WeaponTemplates t;
  t.explosion = explosionTemplate();
  t.hitSpark = hitSparkTemplate(true);
  t.rocket = rocketTemplate(paint, t.explosion, carWreck);
  // The rounds glow in the rocket's paint set: the glow slot is the visor's cyan. The blasting
  // ones end in the explosion, the others in a spark.
  t.rounds = {
      roundTemplate("GunRound", &WeaponMeshes::round, 0.12f, kGunPayload, paint, t.hitSpark),
      roundTemplate("CannonShell", &WeaponMeshes::shell, 0.2f, kCannonPayload, paint, t.explosion),
      roundTemplate("Missile", &WeaponMeshes::missile, 0.18f, kMissilePayload, paint, t.explosion),
      roundTemplate("Pellet", &WeaponMeshes::pellet, 0.1f, kPelletPayload, paint, t.hitSpark)};
  // Enemy fire glows red, never to be taken for the player's.
  const MaterialPtr red = glowMaterial("enemy fire", Color(1.0f, 0.2f, 0.1f));
  t.enemyShell = enemyShellTemplate({red, red, red, red}, hitSparkTemplate(false));
  t.models = {modelTemplate("Weapon Gun", &WeaponMeshes::gun, paint),
              modelTemplate("Weapon Cannon", &WeaponMeshes::cannon, paint),
              modelTemplate("Weapon Pod", &WeaponMeshes::pod, paint),
              modelTemplate("Weapon Scatter", &WeaponMeshes::scatter, paint)};
  return t;
}

std::vector<const platform::Template*> WeaponTemplates::all() const {
  std::vector<const platform::Template*> out = {&rocket, &explosion, &enemyShell, &hitSpark};
  for (const auto* list : {&rounds, &models})
    for (const platform::Template& t : *list) out.push_back(&t);
  return out;
}

}  // namespace content::weapons
