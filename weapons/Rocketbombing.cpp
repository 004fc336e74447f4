/*
 * Plays the launch sound, copies the rocket template at the muzzle and sets the copy moving. The
 * sound comes before the checks, so it is heard even when no rocket can be made.
 */
#include "weapons/Rocketbombing.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void Rocketbombing::onfirerocket() {
  if (player && rocketsound) player->playOneShot(rocketsound);
  if (!muzzlePoint || !bullet.valid()) return;
  platform::GameObject* rocket =
      platform::instantiate(bullet, muzzlePoint->position(), muzzlePoint->rotation());
  if (!rocket) return;
  // A copy without a rigid body still appears but gets no launch velocity.
  if (auto* body = rocket->getComponent<platform::Rigidbody>())
    body->setVelocity(muzzlePoint->forward() * speed);
}

void Rocketbombing::checkSetup(platform::SetupCheck& check) const {
  check.require(bullet.valid(), "bullet");
  check.require(muzzlePoint, "muzzlePoint");
}
