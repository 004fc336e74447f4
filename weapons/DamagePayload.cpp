#include "weapons/DamagePayload.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/DamageManager.h"

namespace {

// What one blast has already hurt and pushed. Blasts share one set of buffers so that ending a
// payload allocates nothing once they have grown; a blast started from inside another's
// damage calls (content wiring could do it) gets buffers of its own.
struct BlastBuffers {
  std::vector<platform::Collider*> covered;
  std::vector<const DamageManager*> hurt;
  std::vector<const platform::Rigidbody*> pushed;
};

BlastBuffers sharedBuffers;
bool sharedBuffersInUse = false;

template <class T>
bool firstTime(std::vector<const T*>& seen, const T* item) {
  if (std::find(seen.begin(), seen.end(), item) != seen.end()) return false;
  seen.push_back(item);
  return true;
}

}  // namespace

void DamagePayload::start() {
  ignoreOwner();
  timetemp = platform::Time::time;
}

void DamagePayload::update() {
  if (!HitedActive && platform::Time::time >= timetemp + TimeActive) end();
}

void DamagePayload::onCollisionEnter(const platform::Collision& collision) {
  // A copy made this frame meets the world's first step before its start-up: the shooter's
  // volume is set aside here too, as it is for every later step.
  if (ignoreOwner() == collision.collider && collision.collider) return;
  if (!HitedActive || ended_ || !collision.gameObject) return;
  const platform::GameObject& other = *collision.gameObject;
  if (other.compareTag("Particle") || other.tag() == gameObject().tag()) return;
  directDamage(other);
  end();
}

const platform::Collider* DamagePayload::ignoreOwner() {
  platform::GameObject* owner = Owner.get();
  platform::Collider* theirs = owner ? owner->getComponent<platform::Collider>() : nullptr;
  platform::Collider* own = getComponent<platform::Collider>();
  if (!own || !theirs || own == theirs) return nullptr;
  if (!platform::Physics::getIgnoreCollision(*own, *theirs))
    platform::Physics::ignoreCollision(*own, *theirs);
  return theirs;
}

void DamagePayload::directDamage(const platform::GameObject& victim) const {
  if (DamageManager* manager = victimManager(victim)) manager->ApplyDamage(damagePerHit());
}

void DamagePayload::end() {
  if (ended_) return;  // a second contact of the same step, or the life time after an impact
  ended_ = true;
  const platform::Transform& self = transform();
  const platform::Vector3 position = self.position();
  if (Effect.valid()) {
    if (platform::GameObject* effect = platform::instantiate(Effect, position, self.rotation()))
      effect->destroy(kEffectLifetime);
  }
  if (Explosive) blast(position);
  gameObject().destroy();
}

void DamagePayload::blast(const platform::Vector3& centre) const {
  BlastBuffers ownBuffers;
  const bool shared = !sharedBuffersInUse;
  BlastBuffers& buffers = shared ? sharedBuffers : ownBuffers;
  sharedBuffersInUse = true;
  buffers.hurt.clear();
  buffers.pushed.clear();
  platform::Physics::overlapSphere(centre, ExplosionRadius, buffers.covered);
  // The damage calls may switch objects off or remove volumes: the list is walked by index and
  // each volume is looked at only while it is still there.
  for (size_t i = 0; i < buffers.covered.size(); ++i) {
    platform::Collider* collider = buffers.covered[i];
    if (!collider || collider->destroyed()) continue;
    DamageManager* manager = victimManager(collider->gameObject());
    if (manager && firstTime(buffers.hurt, static_cast<const DamageManager*>(manager)))
      manager->ApplyDamage(damagePerHit());
    platform::Rigidbody* body = collider->attachedRigidbody();
    if (body && firstTime(buffers.pushed, static_cast<const platform::Rigidbody*>(body)))
      body->addExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier);
  }
  if (shared) sharedBuffersInUse = false;
}
