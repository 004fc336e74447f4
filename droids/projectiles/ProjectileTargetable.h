#pragma once
// A homing projectile: from its launch it steers toward the player's collision volume, weaving
// side to side by `noise`, turning twice as fast while the player is ahead, and accelerating
// from standstill toward its speed. Without a player it flies straight.
#include "droids/projectiles/Projectile.h"
#include "platform/core/Math.h"

class ProjectileTargetable : public Projectile {
 public:
  // Scene-set.
  float acceleration = 1;      // share of the missing speed gained per second
  float seekPrecision = 1.3f;  // turn rate toward the target
  float noise = 0;             // width of the side-to-side weave

  // Flight state.
  platform::Vector3 dir{0, 0, 1};                    // current flight direction
  platform::Ref<platform::GameObject> targetObject;  // the player when launched, or none
  platform::Ref<platform::Collider> targetCollider;
  float currentSpeed = 0;

 protected:
  void Launch() override;
  void Move() override;
};
