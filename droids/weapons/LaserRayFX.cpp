/*
 * Casts a ray from the effect's pose on enabling and again on each animation step, and lets the
 * result drive everything else. A cast fills _hit, which HandleDamage then reads for the blow and
 * UpdateRay reads for the impact effect, the line and the tip, so the cast has to come first. The
 * impact effect moves between two refs: hitEffect while the ray rests on something, spentEffect_
 * once it has been stopped. A later hit takes the spent one back before a new one is made from the
 * template.
 */
#include "droids/weapons/LaserRayFX.h"

#include <vector>

#include "droids/IHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace math = platform::math;
using platform::Physics;
using platform::Time;
using platform::Vector3;

// The raw interface pointer cannot tell whether its component still exists, so the ref kept beside
// it decides whether the pointer may be handed out.
IHealth* LaserRayFX::lastHealth() const { return lastHealthComponent_ ? lastHealth_ : nullptr; }

void LaserRayFX::onEnabled() {
  if (!lineRenderer) {
    lineRenderer = getComponent<platform::LineRenderer>();
    if (!lineRenderer) lineRenderer = gameObject().getComponentInChildren<platform::LineRenderer>();
    if (lineRenderer) {
      material = lineRenderer->material();
      // UpdateRay writes points 0 and 1, so the line needs at least two.
      if (lineRenderer->positionCount() < 2) lineRenderer->setPositionCount(2);
    }
  }
  if (laserTipParticle) laserTipParticle->gameObject().setActive(true);
  if (lineRenderer) {
    lineRenderer->startColor = startColor.evaluate(0);
    lineRenderer->endColor = endColor.evaluate(0);
  }
  // Set before the first ray so that its blow is the run's first, not one more a frame later.
  lastHealth_ = nullptr;
  lastHealthComponent_ = nullptr;
  nextDamageTime = Time::time;
  UpdateRay();
}

void LaserRayFX::UpdateRay() {
  platform::Transform& pose = transform();
  // The end is kept in the ray's own space, where straight ahead is plain z: a hit 12 units away
  // gives (0, 0, 12), a miss (0, 0, 100).
  Vector3 end(0, 0, kMissLength);
  if (Physics::raycast(pose.position(), pose.forward(), _hit, Physics::kInfinity,
                       Physics::DefaultRaycastLayers, platform::QueryTriggerInteraction::Ignore)) {
    end = Vector3(0, 0, _hit.distance);
    if (_hit.collider) HandleDamage(*_hit.collider);
    const platform::Quaternion facing = math::lookRotation(_hit.normal);
    platform::GameObject* effect = hitEffect.get();
    if (effect && !effect->destroyed()) {
      effect->transform().setPositionAndRotation(_hit.point, facing);
    } else {  // the first, or one that has gone with what it stuck to
      effect = reuseSpentEffect(_hit.point, facing);
      if (!effect) effect = platform::instantiate(hitTemplate, _hit.point, facing);
      hitEffect = effect;
    }
    // As a child of the body it struck, the effect travels with it and can be destroyed with it,
    // which is why the ref is tested above before reuse. The parent is set on every hit because
    // the ray may have swept on to another body.
    if (effect && _hit.collider) effect->transform().setParent(&_hit.collider->transform());
  } else {
    forgetHitEffect();
  }
  if (lineRenderer) {
    // A world-space line does not follow the transform, so both ends are written each time. In
    // local space only the far end changes.
    if (lineRenderer->useWorldSpace) {
      lineRenderer->setPosition(0, pose.position());
      lineRenderer->setPosition(1, pose.transformPoint(end));
    } else {
      lineRenderer->setPosition(1, end);
    }
  }
  if (laserTipParticle) laserTipParticle->transform().setLocalPosition(end);
}

void LaserRayFX::HandleDamage(platform::Collider& body) {
  // Looked up on every hit, even between blows, so lastHealth() follows the body under the ray.
  // Only the collider's own object is searched. A miss does not come here and leaves the last
  // health in place.
  lastHealth_ = body.gameObject().getComponent<IHealth>();
  lastHealthComponent_ = dynamic_cast<platform::Component*>(lastHealth_);
  if (!lastHealth_ || Time::time <= nextDamageTime) return;
  lastHealth_->OnDamage(DamageInfo(DamageType::Laser, damage, transform().forward(), _hit));
  // Counted from the blow itself, not from when it was due: with an interval of 0.2, a blow at
  // 3.05 allows the next after 3.25.
  nextDamageTime = Time::time + damageInterval;
}

void LaserRayFX::UpdateAnimation(float t) {
  UpdateRay();
  const platform::Color nearEnd = startColor.evaluate(t);
  if (lineRenderer) {
    lineRenderer->startColor = nearEnd;
    lineRenderer->endColor = endColor.evaluate(t);
    // Both ends get the same width, so the ray does not taper: 0.35 with the curve at 0.5 gives
    // 0.175.
    lineRenderer->startWidth = lineRenderer->endWidth = width * lengthAnimation.evaluate(t);
  }
  if (laserMainLight) laserMainLight->color = nearEnd;
}

void LaserRayFX::onDisabled() {
  forgetHitEffect();
  if (laserTipParticle) laserTipParticle->gameObject().setActive(false);
}

void LaserRayFX::onRemoved() { material.reset(); }

namespace {
// Filled by each look at an impact's effects; it stops growing once it fits the largest.
std::vector<platform::ParticleSystem*>& effectScratch() {
  // One list serves every ray, so nothing called while it is being walked may come back to it.
  // Both users clear it afterwards so that no pointers to particle systems linger.
  static std::vector<platform::ParticleSystem*> systems;
  return systems;
}
}  // namespace

void LaserRayFX::forgetHitEffect() {
  // Stopped, the effect's own clean-up removes it (or, pooled, deactivates it) once its
  // particles have died. Until it is removed the ray may take it up again.
  if (platform::GameObject* effect = hitEffect.get()) {
    std::vector<platform::ParticleSystem*>& systems = effectScratch();
    systems.clear();
    effect->getComponentsInChildren(systems, true);
    for (platform::ParticleSystem* ps : systems) ps->stop(false);
    systems.clear();
    spentEffect_ = effect;
  }
  // With this empty, further misses skip the block above and leave spentEffect_ as it is, ready
  // for the next hit.
  hitEffect = nullptr;
}

platform::GameObject* LaserRayFX::reuseSpentEffect(const Vector3& point,
                                                   const platform::Quaternion& facing) {
  platform::GameObject* effect = spentEffect_.get();
  // Emptied before the test: the effect either goes back to being hitEffect or is dropped, and is
  // never held as both.
  spentEffect_ = nullptr;
  if (!effect || effect->destroyed()) return nullptr;
  // Moved before it is activated and played, so that it starts at the new hit and not where it was
  // left.
  effect->transform().setPositionAndRotation(point, facing);
  effect->setActive(true);
  std::vector<platform::ParticleSystem*>& systems = effectScratch();
  systems.clear();
  effect->getComponentsInChildren(systems, true);
  for (platform::ParticleSystem* ps : systems) ps->play(false);
  systems.clear();
  return effect;
}
