#pragma once
// A droid's brain: its power state (the animator's bool "active", ready only in the state
// "Base Layer.Active") and which of its two behaviours runs, the attack one while the player
// is spotted, the return or rest one after it lost track. It sits on the AI object, a child of
// the droid body, whose trigger volume is the detection zone.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class SetupCheck;
class Transform;
}  // namespace platform

class AIActivator;
class AIBehaviour;
class AISight;
class IMovementMotor;
class IWeapon;

class AI : public platform::Component {
 public:
  // Scene-set.
  platform::Ref<AIBehaviour> behaviourOnSpotted;    // attack, enabled while the player is spotted
  platform::Ref<AIBehaviour> behaviourOnLostTrack;  // return or rest, enabled otherwise
  platform::Ref<AIActivator> activator;

  // Found when the droid is created; null when missing or gone.
  platform::Transform* character() const;  // the droid body, the AI object's parent
  const platform::Vector3& spawnPos() const { return _spawnPos; }  // home of the return
  platform::Animator* animator() const;
  AISight* sight() const;
  IMovementMotor* motor() const;
  IWeapon* weapon() const;
  platform::NavMeshAgent* agent() const;

  // The sight's player (null without a sight or a player).
  platform::Transform* player() const;
  void setPlayer(platform::Transform* player);

  void OnSpotted();
  void OnLostTrack();
  void Activate(bool active);
  bool IsActive() const;   // the animator's "active"
  bool IsReady() const;    // layer 0 is in "Base Layer.Active"
  bool IsOffline() const;  // layer 0 is in "Base Layer.Inactive"
  bool IsAttacking() const;
  bool IsReturning() const;
  bool CanSeePlayer() const;
  bool SupportsNavMesh() const;

  // Finds the body, animator, sight, motor, weapon and agent once (awake does it; a behaviour
  // enabled before the AI woke asks for it first).
  void wire();

  void awake() override;
  void start() override;
  void onDisable() override;
  void onTriggerEnter(platform::Collider& other) override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  platform::Ref<platform::GameObject> _character;
  platform::Vector3 _spawnPos{0};
  platform::Ref<platform::Animator> _animator;
  platform::Ref<AISight> _sight;
  // The motor and the weapon are interfaces: the component keeps them alive-checked.
  platform::Ref<platform::Component> _motorComponent;
  IMovementMotor* _motor = nullptr;
  platform::Ref<platform::Component> _weaponComponent;
  IWeapon* _weapon = nullptr;
  platform::Ref<platform::NavMeshAgent> _agent;
  bool wired_ = false;
};
