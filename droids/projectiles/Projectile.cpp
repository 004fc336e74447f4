/*
 * Flies a pooled projectile from activation to its return. onEnable calls Launch, which resets the
 * flight state; update then moves, tests for contact and starts Explode when the flight ends.
 * `collided` is the switch between flight and explosion: once set, update does nothing until the
 * next Launch. Subclasses replace Launch and Move, but contact and ending stay here, so a Move
 * must keep `lifeDistance` up to date.
 */
#include "droids/projectiles/Projectile.h"

#include <vector>

#include "droids/projectiles/ParticleSystemController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using platform::Collider;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::Time;

namespace {
// Filled by every contact test in turn; it stops growing once it fits the busiest spot.
std::vector<Collider*>& overlapScratch() {
  static std::vector<Collider*> scratch = [] {
    std::vector<Collider*> v;
    v.reserve(32);
    return v;
  }();
  // The vector is shared by all projectiles, so its contents hold only until the next contact
  // test; copy out what must last.
  return scratch;
}
}  // namespace

void Projectile::awake() {
  platform::GameObject* trail = particleEffect.get();
  renderer_ = getComponent<platform::Renderer>();
  if (!renderer_) {
    // A model built from child parts: its first mesh outside the trail.
    std::vector<platform::MeshRenderer*> meshes;
    gameObject().getComponentsInChildren(meshes, true);
    for (platform::MeshRenderer* mesh : meshes) {
      // The trail has to stay visible after impact, so its meshes must not become the renderer
      // that Explode hides.
      if (trail && mesh->transform().isChildOf(trail->transform())) continue;
      renderer_ = mesh;
      break;
    }
  }
  particles.clear();
  if (trail) {
    std::vector<platform::ParticleSystem*> found;
    trail->getComponentsInChildren(found, true);
    particles.assign(found.begin(), found.end());
  }
}

void Projectile::onEnable() { Launch(); }

void Projectile::Launch() {
  // The same object flies many times, so everything the last flight left behind is reset here.
  spawnTime = Time::time;
  lifeDistance = 0;
  collided = false;
  hit = nullptr;
  if (renderer_) renderer_->setEnabled(true);
  if (platform::GameObject* trail = particleEffect.get()) {
    // The trail's clean-up switched it off after the last flight, and Explode stopped its effects
    // from looping; both are undone here.
    trail->setActive(true);
    for (auto& effect : particles)
      if (platform::ParticleSystem* ps = effect.get()) ps->looping = true;
  }
}

void Projectile::update() {
  if (collided) return;
  Move();
  HandleCollision();
  // A hit, or an air burst once its time or its distance is spent.
  if (collided || Time::time > spawnTime + lifeTime || lifeDistance > dist)
    StartSequence(&Projectile::Explode);
}

void Projectile::Move() {
  const float step = speed * Time::deltaTime;
  transform().setPosition(transform().position() + transform().forward() * step);
  lifeDistance += step;
}

void Projectile::HandleCollision() {
  // At speed 10 and 0.03 second frames, the steps reach 0.3, 0.6 and 0.9 untested, and the first
  // test comes at 1.2.
  if (lifeDistance < 1) return;  // nothing touched in the first unit of flight counts
  std::vector<Collider*>& found = overlapScratch();
  Physics::overlapSphere(transform().position(), radius, found, ~ignoreLayers,
                         QueryTriggerInteraction::Ignore);
  for (Collider* volume : found) {
    if (volume->isTrigger()) continue;
    collided = true;
    hit = volume;  // the last one listed wins
  }
}

platform::Sequence Projectile::Explode() {
  // An air burst arrives with this still false. Setting it keeps update from moving the projectile
  // or starting another explosion during the wait below.
  collided = true;
  if (renderer_) renderer_->setEnabled(false);
  // With looping off the effects run out, which lets the trail's clean-up find no live particles.
  for (auto& effect : particles)
    if (platform::ParticleSystem* ps = effect.get()) ps->looping = false;

  platform::Transform& pose = transform();
  platform::Vector3 position = pose.position();
  platform::Quaternion rotation = pose.rotation();
  platform::RaycastHit surface;
  // The overlap test gives a volume but no surface, so a short ray ahead looks for the contact
  // point and normal. If it misses, the explosion uses the projectile's own pose.
  if (Physics::raycast(position, pose.forward(), surface, radius, ~ignoreLayers,
                       QueryTriggerInteraction::Ignore)) {
    position = surface.point;
    rotation = platform::math::lookRotation(surface.normal);
  }
  if (platform::GameObject* explosion =
          platform::instantiate(explosionTemplate, position, rotation)) {
    // Parented to what was hit, the explosion moves along with it; an air burst has no target and
    // stays unparented.
    if (Collider* target = hit.get()) explosion->transform().setParent(&target->transform());
  }

  // The trail's own clean-up deactivates it once its last particle has died.
  const double started = Time::time;
  while (particleEffect && particleEffect->activeSelf() &&
         Time::time < started + kLongestExplosion) {
    co_await platform::WaitFrame{};
  }
  gameObject().setActive(false);  // back to the pool
}

void Projectile::checkSetup(platform::SetupCheck& check) const {
  if (platform::GameObject* trail = particleEffect.get()) {
    // A clean-up that destroyed the trail would leave later launches of this pooled object without
    // one.
    auto* cleanUp = trail->getComponent<ParticleSystemController>();
    check.require(cleanUp && cleanUp->OnlyDeactivate,
                  "particleEffect's ParticleSystemController with OnlyDeactivate");
  }
}
