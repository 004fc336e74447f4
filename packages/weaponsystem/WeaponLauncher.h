#pragma once
// A launcher of the weapon system: shoot() fires one salvo when the launcher is ready (its fire
// rate allows it, it has ammunition left and it is active and enabled) and does nothing
// otherwise. A salvo shows the muzzle flash for a moment (if it has one), plays the launch
// sound and sends `projectilesPerSalvo` copies of the projectile template from the muzzle, each
// up to `spread` degrees off the muzzle's forward axis at `muzzleSpeed`. `onShot` hears every
// salvo: once for the flash (launchers that have one) and then once for every projectile.
// Ammunition is infinite unless set; each projectile takes one round, and a salvo fires what
// is left. With autoFire it shoots every frame while the active object tagged "Player" is within
// `autoFireRange` (enemy shooters).
//
//   auto* gun = weapon->addComponent<WeaponLauncher>();
//   gun->projectile = rocketTemplate;
//   gun->onShot = [](WeaponLauncher&, WeaponLauncher::Shot, platform::GameObject*) { ... };
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {
class AudioClip;
class GameObject;
class Transform;
}  // namespace platform

namespace packages {

class WeaponLauncher : public platform::Component {
 public:
  static constexpr int kInfiniteAmmunition = -1;

  enum class Shot { MuzzleFlash, Projectile };
  // The projectile's copy for Shot::Projectile, the flash object for Shot::MuzzleFlash.
  using ShotHook = std::function<void(WeaponLauncher& launcher, Shot shot, platform::GameObject*)>;

  float fireRate = 4;  // salvoes a second at most, and never two in a frame (0: one a frame)
  int projectilesPerSalvo = 1;
  float spread = 0;        // degrees off the muzzle's forward axis, at most
  float muzzleSpeed = 60;  // units a second, given to each projectile's rigid body
  platform::Template projectile;
  platform::Ref<platform::GameObject> muzzle;       // where projectiles leave; else this object
  platform::Ref<platform::GameObject> muzzleFlash;  // shown at every salvo, hidden after:
  float muzzleFlashTime = 0.05f;                    // seconds of game time
  std::shared_ptr<const platform::AudioClip> launchSound;  // on this object's source, if any
  int ammunition = kInfiniteAmmunition;                    // rounds left
  bool autoFire = false;
  float autoFireRange = 40;
  ShotHook onShot;

  bool ready() const;
  bool shoot();  // true when it fired a salvo

  void update() override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  void showFlash();
  void hideFlash();
  void launch(const platform::Transform& from);
  bool playerInRange() const;

  double nextReady_ = 0;  // game time when the next salvo may go
  bool fired_ = false;    // it has fired once: nextReady_ and firedFrame_ hold
  int64_t firedFrame_ = 0;
  double flashUntil_ = 0;
};

}  // namespace packages
