/*
 * Swaps a droid for its debris, then plays the debris' end as one long sequence. SetTarget copies
 * poses and velocities while the debris is inactive, then exchanges the two in the scene; start
 * launches BreakApart, which spreads its work over many frames. The materials in burning_ link its
 * phases: their burn level rises first, and the visibility of whatever the list holds by then
 * falls afterwards.
 */
#include "droids/health/DroidDestroyer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace param = platform::param;
using platform::Transform;

namespace {
// Parents come before their children. AlignToTransform relies on that: it sets world poses, and
// moving a parent later would carry along children already placed.
void preorder(Transform& t, std::vector<Transform*>& out) {
  out.push_back(&t);
  for (Transform* child : t.children()) preorder(*child, out);
}

// Depth first, with the root itself included. Where a name repeats, the first in hierarchy order
// wins, so several debris parts of one name all land on the same droid part.
Transform* firstNamed(Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t;
  for (Transform* child : t.children())
    if (Transform* found = firstNamed(*child, name)) return found;
  return nullptr;
}
}  // namespace

platform::Rigidbody* DroidDestroyer::rigidbody() {
  if (!_rigidbody) _rigidbody = getComponent<platform::Rigidbody>();
  return _rigidbody.get();
}

void DroidDestroyer::AlignToTransform(Transform& target, Transform& ragdoll) {
  std::vector<Transform*> parts;
  // The debris root is in the list too and is matched by name like the rest. Without a namesake it
  // keeps the pose it was created with, which DroidHealth sets to the droid's.
  preorder(ragdoll, parts);
  for (Transform* part : parts) {
    if (Transform* namesake = firstNamed(target, part->gameObject().name()))
      part->setPositionAndRotation(namesake->position(), namesake->rotation());
  }
}

void DroidDestroyer::SetTarget(Transform& target) {
  platform::GameObject& debris = gameObject();
  debris.setActive(false);  // its own start-up waits until it has the droid's pose
  AlignToTransform(target, debris.transform());

  platform::Rigidbody* body = rigidbody();
  platform::Rigidbody* droidBody = target.gameObject().getComponent<platform::Rigidbody>();
  if (body && droidBody) {
    // The velocities must be read before the droid is switched off: a FreeMovementMotor zeroes
    // them in onDisable, and the debris would then start from a standstill.
    body->setVelocity(droidBody->velocity());
    if (!addTorque) body->setAngularVelocity(droidBody->angularVelocity());
  }
  target.gameObject().setActive(false);
  debris.setActive(true);
  // A torque reaches a body only once it is in the world again.
  if (body && droidBody && addTorque)
    body->addRelativeTorque(platform::Random::onUnitSphere() * torqueScale, mode);
  // The debris stands in for the droid from now on; the droid's body is not left behind.
  target.gameObject().destroy();
}

void DroidDestroyer::start() { StartSequence(&DroidDestroyer::BreakApart); }

platform::Sequence DroidDestroyer::BreakApart() {
  co_await platform::WaitSeconds{1};
  if (platform::Rigidbody* body = rigidbody()) body->setKinematic(false);

  burning_.capture(gameObject());
  material = burning_.first();
  if (platform::GameObject* fire = effect.get()) fire->setActive(true);
  // The level starts from the first material's own value; from 0 at a speed of 0.5 the rise takes
  // about two seconds. Without the speed check, a speed of 0 or less would hold the sequence in
  // this loop.
  if (!burning_.empty() && destructionSpeed > 0) {
    float level = burning_.getFloat(param::kBurnLevel);
    while (level < 1) {
      level += platform::Time::deltaTime * destructionSpeed;
      burning_.setFloat(param::kBurnLevel, level);
      co_await platform::WaitFrame{};
    }
  }

  for (const auto& part : partsToDestroy)
    if (platform::GameObject* o = part.get()) o->setActive(false);
  for (const auto& shown : burnEffects)
    if (platform::GameObject* o = shown.get()) o->setActive(true);

  if (burnMaterial) {
    // This also refills burning_ with the new copies, so the fade below drives the look now on the
    // renderers. Without burnMaterial the fade goes on with the charred ones.
    burning_.replaceWith(gameObject(), *burnMaterial);
    material = burning_.first();
  }

  // The wreck stops simulating and can no longer be hit or touched.
  std::vector<platform::Collider*> volumes;
  // Inactive objects are searched as well, so the parts hidden just above lose their colliders and
  // bodies too.
  gameObject().getComponentsInChildren<platform::Collider>(volumes, true);
  for (platform::Collider* volume : volumes) volume->destroy();
  std::vector<platform::Rigidbody*> bodies;
  gameObject().getComponentsInChildren<platform::Rigidbody>(bodies, true);
  for (platform::Rigidbody* b : bodies) b->destroy();

  if (!burning_.empty()) {
    // The last step may write a value slightly below 0, as nothing clamps it.
    float visibility = burning_.getFloat(param::kVisibility);
    while (visibility > 0) {
      visibility -= 0.25f * platform::Time::deltaTime;
      burning_.setFloat(param::kVisibility, visibility);
      co_await platform::WaitFrame{};
    }
  }

  co_await platform::WaitSeconds{1};
  if (deactivateOnly)
    gameObject().setActive(false);
  else
    gameObject().destroy();
}

// Removes the debris even when deactivateOnly is set, whatever stage the sequence has reached.
void DroidDestroyer::onTriggerExit(platform::Collider& other) {
  if (other.gameObject().compareTag("Player")) gameObject().destroy();
}

void DroidDestroyer::checkSetup(platform::SetupCheck& check) const {
  check.require(destructionSpeed > 0, "destructionSpeed above 0");
}
