#pragma once
// A droid's weapon: the firing cone and range the behaviours test, the cooldown between the
// starts of two firing cycles, an optional tilt toward the target, and the "fire" trigger of the
// droid's animator. Each kind runs its own firing cycle; the base one lasts a frame.
#include "droids/IWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

class WeaponAI : public platform::Component, public IWeapon {
 public:
  // Scene-set.
  platform::Transform* weaponTransform = nullptr;  // muzzle and aim; none: the weapon's own pose
  float cooldown = 2;                       // seconds between the starts of two firing cycles
  bool seek = false;                        // tilt weaponTransform toward the target in Seek
  float seekMaxAngle = 0;                   // degrees, up or down
  platform::Animator* _animator = nullptr;  // receives "fire"; may be absent
  float _rangeMax = 1000;
  float _rangeMin = 1;
  float _fov = 180;  // full opening angle of the firing cone, degrees

  bool _isFiring = false;    // a firing cycle is running
  double _lastFireTime = 0;  // game-clock start of the last cycle (-cooldown when created)

  // IWeapon.
  platform::GameObject& weaponObject() const override;
  platform::Transform& weaponPose() const override;
  float fov() const override { return _fov; }
  float rangeMin() const override { return _rangeMin; }
  float rangeMax() const override { return _rangeMax; }
  bool CanFire() const override;
  bool IsInRange(const platform::Transform& target) override;
  void Fire() override;
  void Seek(const platform::Transform& target) override;

  bool IsCoolingDown() const;
  bool isFiring() const { return _isFiring; }

  void awake() final;
  void onDisable() override;

 protected:
  virtual void onCreated() {}  // the kind's own set-up, after the base's
  virtual platform::Sequence FiringCycle();
};
