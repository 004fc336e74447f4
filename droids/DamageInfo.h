#pragma once
// One hit dealt by a droid weapon to whatever carries an IHealth: how much, of what kind, where
// and from which way. A record made per hit and passed by value.
#include "droids/DamageType.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace platform {
class GameObject;
}

struct DamageInfo {
  DamageType type = DamageType::None;
  float amount = 0;
  platform::Vector3 point{0, 0, 0};
  platform::Vector3 normal{0, 0, 1};
  platform::Vector3 direction{0, -1, 0};  // the way the damage travels, world space
  platform::GameObject* instigator = nullptr;

  explicit DamageInfo(float amount) : amount(amount) {}
  DamageInfo(DamageType type, float amount) : type(type), amount(amount) {}
  DamageInfo(DamageType type, float amount, const platform::Vector3& fromDirection)
      : type(type), amount(amount), direction(fromDirection) {}
  DamageInfo(DamageType type, float amount, const platform::Vector3& fromDirection,
             const platform::RaycastHit& hit)
      : type(type),
        amount(amount),
        point(hit.point),
        normal(hit.normal),
        direction(fromDirection) {}
  DamageInfo(DamageType type, float amount, const platform::Vector3& fromDirection,
             const platform::RaycastHit& hit, platform::GameObject* attacker)
      : type(type),
        amount(amount),
        point(hit.point),
        normal(hit.normal),
        direction(fromDirection),
        instigator(attacker) {}
};
