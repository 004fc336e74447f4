#include "droids/core/AIActivator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

bool AIActivator::IsDormant() const {
  platform::GameObject* body = targetCharacter.get();
  return body && body->transform().parent() == &transform();
}

void AIActivator::onEnable() {
  if (!firstEnabled_) {
    firstEnabled_ = true;
    if (platform::Transform* parent = transform().parent()) targetCharacter = &parent->gameObject();
    sphereCollider = getComponent<platform::SphereCollider>();
    if (platform::SphereCollider* zone = sphereCollider.get()) activeRadius = zone->radius();
  }
  platform::SphereCollider* zone = sphereCollider.get();
  if (!zone || !targetCharacter) return;
  // The zone as it stands in the world: a scaled droid wakes at its scaled radius.
  platform::Physics::overlapSphere(zone->bounds().center, zone->scaledRadius(), overlaps_);
  bool playerInside = false;
  for (platform::Collider* volume : overlaps_) {
    if (volume->gameObject().compareTag(kPlayerTag)) {
      playerInside = true;
      break;
    }
  }
  overlaps_.clear();
  if (!playerInside) Deactivate();
}

void AIActivator::Deactivate() {
  platform::GameObject* body = targetCharacter.get();
  if (!body || IsDormant()) return;
  transform().setParent(body->transform().parent(), true);
  body->transform().setParent(&transform(), true);
  body->setActive(false);
  if (platform::SphereCollider* zone = sphereCollider.get()) zone->setRadius(activeRadius);
}

void AIActivator::Activate() {
  platform::GameObject* body = targetCharacter.get();
  if (!body || !IsDormant()) return;
  body->transform().setParent(transform().parent(), true);
  body->setActive(true);
  transform().setParent(&body->transform(), true);
  if (platform::SphereCollider* zone = sphereCollider.get())
    zone->setRadius(activeRadius * kAwakeRadiusScale);
}

void AIActivator::onTriggerEnter(platform::Collider& other) {
  if (other.gameObject().compareTag(kPlayerTag) && IsDormant()) Activate();
}

void AIActivator::onTriggerExit(platform::Collider& other) {
  if (other.gameObject().compareTag(kPlayerTag)) Deactivate();
}
