/*
 * Fires salvos of projectile copies within the limits of rate, frame and ammunition. shoot() asks
 * ready(), notes the frame and the next allowed time, then shows the flash, plays the sound, takes
 * the rounds and calls launch() for each. update() goes through the same shoot() for automatic
 * fire, so the same limits apply to it.
 */
#include "packages/weaponsystem/WeaponLauncher.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace packages {

using platform::Quaternion;
using platform::Vector3;

// Game time adds up frame deltas in floats: a rate that matches the frame rate must not miss
// every other frame by a rounding error.
constexpr double kTimeSlack = 1e-4;

bool WeaponLauncher::ready() const {
  // Infinite ammunition is -1 and passes the test against 0. The frame test matters when fireRate
  // is 0: nextReady_ is then the time of the shot itself and would not hold back a second salvo in
  // that frame.
  return isActiveAndEnabled() && ammunition != 0 &&
         (!fired_ || (platform::Time::frameCount != firedFrame_ &&
                      platform::Time::time + kTimeSlack >= nextReady_));
}

bool WeaponLauncher::shoot() {
  if (!ready()) return false;
  // Recorded before any onShot call, so a hook that calls shoot() again in the same frame gets
  // false. At fireRate 4, a shot at 10.0 allows the next at 10.25.
  fired_ = true;
  firedFrame_ = platform::Time::frameCount;
  nextReady_ = platform::Time::time + (fireRate > 0 ? 1.0 / fireRate : 0);
  const platform::Transform& from = muzzle ? muzzle->transform() : transform();
  if (muzzleFlash) showFlash();
  if (launchSound) {
    if (auto* source = getComponent<platform::AudioSource>())
      source->playOneShot(launchSound);
    else
      platform::AudioSource::playClipAtPoint(launchSound, from.position());
  }
  int rounds = std::max(projectilesPerSalvo, 0);
  if (ammunition != kInfiniteAmmunition) {
    // With 3 rounds left and 5 to a salvo, 3 are fired. They are taken off before the first
    // launch, so the projectile hooks see the final count.
    rounds = std::min(rounds, ammunition);
    ammunition -= rounds;
  }
  for (int i = 0; i < rounds; ++i) launch(from);
  return true;
}

void WeaponLauncher::update() {
  if (autoFire && playerInRange()) shoot();
}

void WeaponLauncher::checkSetup(platform::SetupCheck& check) const {
  check.require(projectile.valid(), "projectile");
}

void WeaponLauncher::showFlash() {
  platform::GameObject* flash = muzzleFlash.get();
  flash->setActive(true);
  // With a flash time of 0.05, shots at 1.00 and 1.03 move this to 1.08: the hide call due at 1.05
  // does nothing and the later one switches the flash off.
  flashUntil_ = platform::Time::time + muzzleFlashTime;
  Invoke(&WeaponLauncher::hideFlash, muzzleFlashTime);
  if (onShot) onShot(*this, Shot::MuzzleFlash, flash);
}

void WeaponLauncher::hideFlash() {
  // A later salvo's flash keeps it up until its own time is over.
  if (platform::Time::time + kTimeSlack < flashUntil_) return;
  if (platform::GameObject* flash = muzzleFlash.get()) flash->setActive(false);
}

void WeaponLauncher::launch(const platform::Transform& from) {
  Quaternion rotation = from.rotation();
  if (spread > 0) {
    // A direction within the cone: a random tilt off forward, about a random roll.
    const float tilt = platform::Random::range(0.0f, spread);
    const float roll = platform::Random::range(0.0f, 360.0f);
    // Applied from right to left: tilt forward about the right axis, swing it around the old
    // forward, then turn it into the muzzle's frame. With roll and tilt swapped, the roll would
    // leave forward unchanged and shots would spread in one plane only.
    rotation = rotation * platform::math::angleAxis(roll, platform::vec::forward) *
               platform::math::angleAxis(tilt, platform::vec::right);
  }
  platform::GameObject* copy = platform::instantiate(projectile, from.position(), rotation);
  if (!copy) return;
  if (auto* body = copy->getComponent<platform::Rigidbody>())
    body->setVelocity(platform::math::rotate(rotation, platform::vec::forward) * muzzleSpeed);
  if (onShot) onShot(*this, Shot::Projectile, copy);
}

bool WeaponLauncher::playerInRange() const {
  // The range is measured from this object, not from the muzzle, and finding no player counts as
  // out of range.
  const platform::GameObject* player = platform::GameObject::findWithTag("Player");
  return player &&
         glm::distance(player->transform().position(), transform().position()) <= autoFireRange;
}

}  // namespace packages
