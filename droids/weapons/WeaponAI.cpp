#include "droids/weapons/WeaponAI.h"

#include <algorithm>

#include "droids/core/Sight.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace math = platform::math;
using platform::Time;

namespace {
// The target's collision bounds; a target without a volume is a point at its pivot.
platform::Bounds boundsOf(const platform::Transform& target) {
  if (auto* volume = target.gameObject().getComponent<platform::Collider>())
    return volume->bounds();
  return platform::Bounds{target.position(), platform::Vector3(0)};
}
}  // namespace

void WeaponAI::awake() {
  if (!weaponTransform) weaponTransform = &transform();
  _lastFireTime = -cooldown;  // the first shot may go at once
  onCreated();
}

void WeaponAI::onDisable() {
  // A cycle ends with its object: a droid that went dormant mid-cycle must fire again on waking.
  if (!gameObject().activeInHierarchy()) _isFiring = false;
}

platform::GameObject& WeaponAI::weaponObject() const { return gameObject(); }

platform::Transform& WeaponAI::weaponPose() const {
  return weaponTransform ? *weaponTransform : transform();
}

bool WeaponAI::CanFire() const { return !_isFiring; }

bool WeaponAI::IsCoolingDown() const { return Time::time < _lastFireTime + cooldown; }

bool WeaponAI::IsInRange(const platform::Transform& target) {
  // No line of sight: a wall between muzzle and target does not hold the fire.
  return Sight::IsVisible(boundsOf(target), weaponPose(), _fov, _rangeMin, _rangeMax);
}

void WeaponAI::Fire() {
  if (Time::time < _lastFireTime + cooldown || !CanFire()) return;
  _isFiring = true;
  _lastFireTime = Time::time;
  if (_animator) _animator->setTrigger("fire");
  StartSequence(&WeaponAI::FiringCycle);
}

platform::Sequence WeaponAI::FiringCycle() {
  co_await platform::WaitFrame{};
  _isFiring = false;
}

void WeaponAI::Seek(const platform::Transform& target) {
  if (!seek) return;
  platform::Transform& aim = weaponPose();
  const platform::Vector3 toTarget = boundsOf(target).center - aim.position();
  float pitch = math::eulerAngles(math::lookRotation(toTarget)).x;  // 0..360
  if (pitch <= 180) {
    pitch = std::max(0.0f, std::min(pitch, seekMaxAngle));  // down
  } else {
    pitch = std::min(360.0f, std::max(pitch, 360 - seekMaxAngle));  // up
  }
  aim.setLocalRotation(math::euler(pitch, 0, 0));
}
