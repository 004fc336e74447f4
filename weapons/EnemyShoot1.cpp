/*
 * Scans the targets in array order each frame and turns to the first that qualifies, not the
 * nearest: with the first at 39 units and the second at 5, it faces the first.
 */
#include "weapons/EnemyShoot1.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

void EnemyShoot1::update() {
  platform::Transform& self = transform();
  const platform::Vector3 from = self.position();
  for (const platform::Ref<platform::GameObject>& target : Target) {
    platform::GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) continue;
    const platform::Vector3 to = object->transform().position();
    if (platform::math::distance(from, to) < kTargetRange) {
      self.lookAt(to);
      return;
    }
  }
}

void EnemyShoot1::Die() {
  if (platform::GameObject* gun = shoot.get()) gun->destroy();
  // Nothing here stops update, so the turret can go on tracking during the delay.
  gameObject().destroy(kRemovalDelay);
}
