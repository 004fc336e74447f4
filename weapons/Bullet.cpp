/*
 * Moves by game time but ages by real time, so the two clocks drift apart when time is scaled. At
 * 60 frames a second a step is about 0.013 units.
 */
#include "weapons/Bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Bullet::awake() { startTime = platform::Time::realtimeSinceStartup; }

void Bullet::update() {
  if (platform::Time::realtimeSinceStartup - startTime >= kLifetime) {
    gameObject().destroy();
    return;
  }
  transform().translate(platform::Vector3(0, 0, kSpeed * platform::Time::deltaTime));
}
