#pragma once
// What a projectile does when it hits or ends, shared by the two damage payloads (Damage hurts
// anything with a damage manager, Damage1 only the player's forms). A payload ends on impact
// (HitedActive) or once its life time is over: it spawns its effect, hurts and pushes what its
// blast covers if it is explosive, and removes the projectile. It ends once, however many
// contacts arrive in one step, and its blast hurts each damage manager and pushes each body once
// however many of their volumes it covers.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

class DamageManager;

class DamagePayload : public platform::Component {
 public:
  static constexpr float kEffectLifetime = 3;   // seconds an end effect stays
  static constexpr float kUpwardsModifier = 3;  // lift of the blast's push

  platform::Template Effect;                  // spawned where the projectile ends
  platform::Ref<platform::GameObject> Owner;  // the shooter: contacts with it are ignored
  bool Explosive = false;
  float ExplosionRadius = 0;  // scene units
  float ExplosionForce = 0;
  bool HitedActive = false;  // true: ends on impact; false: ends after TimeActive
  float TimeActive = 0;      // seconds
  double timetemp = 0;       // game-clock time of launch

  void start() override;
  void update() override;
  void onCollisionEnter(const platform::Collision& collision) override;

  bool ended() const { return ended_; }

 protected:
  // The damage per hit (the payload's `Damage` field).
  virtual int32_t damagePerHit() const = 0;
  // The damage manager of `victim` if this payload may hurt it, else null.
  virtual DamageManager* victimManager(const platform::GameObject& victim) const = 0;

 private:
  // Sets the shooter's volume aside from the projectile's; returns that volume, if any.
  const platform::Collider* ignoreOwner();
  void directDamage(const platform::GameObject& victim) const;
  void end();
  void blast(const platform::Vector3& centre) const;

  bool ended_ = false;
};
