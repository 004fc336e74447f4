/*
 * Replaces the straight flight with steering toward the player, while the base class still handles
 * contact and the end of the flight. Launch picks the target once per flight, and Move falls back
 * to the base step when the player or its collider is missing.
 */
#include "droids/projectiles/ProjectileTargetable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace math = platform::math;
using platform::Time;
using platform::Vector3;

void ProjectileTargetable::Launch() {
  Projectile::Launch();
  dir = transform().forward();
  currentSpeed = 0;
  platform::GameObject* player = platform::GameObject::findWithTag("Player");
  targetObject = player;
  targetCollider = player ? player->getComponent<platform::Collider>() : nullptr;
}

void ProjectileTargetable::Move() {
  platform::Collider* target = targetCollider.get();
  if (!target || !targetObject) {
    Projectile::Move();
    return;
  }
  const float dt = Time::deltaTime;
  platform::Transform& pose = transform();
  // pingPong runs 0 to 1 and back in two seconds, so a `noise` of 2 shifts the aim between -1 and
  // 1 units sideways.
  const float weave = (math::pingPong(static_cast<float>(Time::time), 1) - 0.5f) * noise;
  const Vector3 aim = target->bounds().center + pose.right() * weave;
  const Vector3 toAim = aim - pose.position();
  Vector3 n = math::normalized(toAim);  // zero when it sits on the aim point
  if (math::sqrMagnitude(toAim) < 1) n += Vector3(0, -0.25f, 0);  // a slight dive at the end

  // Twice the correction while the target is ahead.
  const float k = math::angle(pose.forward(), n) > 90 ? 1.0f : 2.0f;
  dir = math::slerp(dir, n, k * dt * seekPrecision);

  pose.setRotation(math::lookRotation(dir));
  // Closes a share of the gap each frame: with speed 10, acceleration 1 and 0.02 second frames, 0
  // becomes 0.2, then 0.396.
  currentSpeed = math::lerp(currentSpeed, speed, dt * acceleration);
  pose.setPosition(pose.position() + dir * currentSpeed * dt);
  // The base class reads this for both its contact test and its distance limit.
  lifeDistance += currentSpeed * dt;
}
