/*
 * Holds the droid's references and switches between its two behaviours. wire() fills the
 * references once, start() begins with the lost-track behaviour, and the trigger or a caller's
 * OnSpotted and OnLostTrack swap the pair. Power is separate: Activate only sets an animator bool,
 * and the readiness queries look at the state the animator has actually reached.
 */
#include "droids/core/AI.h"

#include "droids/IMovementMotor.h"
#include "droids/IWeapon.h"
#include "droids/core/AIActivator.h"
#include "droids/core/AIBehaviour.h"
#include "droids/core/AISight.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace {
constexpr const char* kActive = "active";
constexpr const char* kActiveState = "Base Layer.Active";
constexpr const char* kInactiveState = "Base Layer.Inactive";

// The first component on `object` that implements `Interface`, with the component that owns it.
template <class Interface>
Interface* findInterface(const platform::GameObject& object,
                         platform::Ref<platform::Component>& owner) {
  // Interfaces are not components, so each live component is tested by cast and the first match
  // wins. The owner is handed back because only a component can be held by a Ref.
  for (const auto& component : object.components()) {
    if (component->destroyed()) continue;
    if (auto* typed = dynamic_cast<Interface*>(component.get())) {
      owner = component.get();
      return typed;
    }
  }
  owner = nullptr;
  return nullptr;
}
}  // namespace

platform::Transform* AI::character() const {
  platform::GameObject* body = _character.get();
  return body ? &body->transform() : nullptr;
}

platform::Animator* AI::animator() const { return _animator.get(); }
AISight* AI::sight() const { return _sight.get(); }
// The raw interface pointer would dangle once its component is destroyed, so it is handed out only
// while the owner's Ref still holds. The weapon follows the same rule.
IMovementMotor* AI::motor() const { return _motorComponent ? _motor : nullptr; }
IWeapon* AI::weapon() const { return _weaponComponent ? _weapon : nullptr; }
platform::NavMeshAgent* AI::agent() const { return _agent.get(); }

platform::Transform* AI::player() const {
  AISight* eye = _sight.get();
  return eye ? eye->player() : nullptr;
}

void AI::setPlayer(platform::Transform* player) {
  if (AISight* eye = _sight.get()) eye->setPlayer(player);
}

// Reached from awake() and from AIBehaviour::ai(), whichever comes first. The flag is set before
// the search, so later calls change nothing, even if there was no parent.
void AI::wire() {
  if (wired_) return;
  wired_ = true;
  platform::Transform* parent = transform().parent();
  if (!parent) return;
  platform::GameObject& body = parent->gameObject();
  _character = &body;
  // Taken from the AI object rather than the body, at the moment of wiring; later movement does
  // not change it.
  _spawnPos = transform().position();
  _animator = gameObject().getComponentInParent<platform::Animator>();
  _sight = gameObject().getComponentInParent<AISight>();
  _motor = findInterface<IMovementMotor>(body, _motorComponent);
  _weapon = findInterface<IWeapon>(body, _weaponComponent);
  _agent = body.getComponent<platform::NavMeshAgent>();
}

void AI::awake() { wire(); }

// The droid begins as if it had lost track, so a first OnSpotted finds the attack disabled and
// makes a real switch.
void AI::start() {
  if (AIBehaviour* lost = behaviourOnLostTrack.get()) lost->setEnabled(true);
  if (AIBehaviour* spotted = behaviourOnSpotted.get()) spotted->setEnabled(false);
  if (AIActivator* zone = activator.get()) zone->gameObject().setActive(true);
}

// Both behaviours stop with the AI, as neither could be switched by it any more.
void AI::onDisable() {
  if (AIBehaviour* spotted = behaviourOnSpotted.get()) spotted->setEnabled(false);
  if (AIBehaviour* lost = behaviourOnLostTrack.get()) lost->setEnabled(false);
}

void AI::onTriggerEnter(platform::Collider& other) {
  AISight* eye = _sight.get();
  if (!eye) return;
  // Only the player's own object spots, not a part of it; player() finds a new form first.
  platform::Transform* player = eye->player();
  if (player && &other.gameObject() == &player->gameObject()) OnSpotted();
}

// Power comes first, even when the attack already runs, so a repeated call still wakes a droid
// whose "active" was cleared. The early return then leaves the pair as it stands. Without an
// attack behaviour the other one is still disabled.
void AI::OnSpotted() {
  if (!IsActive()) Activate(true);
  AIBehaviour* spotted = behaviourOnSpotted.get();
  if (spotted && spotted->enabled()) return;
  if (spotted) spotted->setEnabled(true);
  if (AIBehaviour* lost = behaviourOnLostTrack.get()) lost->setEnabled(false);
}

// The mirror of OnSpotted, except that power is left alone: a droid on its way home still needs
// it.
void AI::OnLostTrack() {
  AIBehaviour* lost = behaviourOnLostTrack.get();
  if (lost && lost->enabled()) return;
  if (lost) lost->setEnabled(true);
  if (AIBehaviour* spotted = behaviourOnSpotted.get()) spotted->setEnabled(false);
}

// Sets the request only. IsActive turns true at once, while IsReady waits until layer 0 is in the
// active state.
void AI::Activate(bool active) {
  if (platform::Animator* machine = _animator.get()) machine->setBool(kActive, active);
}

bool AI::IsActive() const {
  platform::Animator* machine = _animator.get();
  return machine && machine->getBool(kActive);
}

bool AI::IsReady() const {
  platform::Animator* machine = _animator.get();
  return machine && machine->isInState(0, kActiveState);
}

// Not the opposite of IsReady: in any other state, or without an animator, both are false.
bool AI::IsOffline() const {
  platform::Animator* machine = _animator.get();
  return machine && machine->isInState(0, kInactiveState);
}

bool AI::IsAttacking() const {
  AIBehaviour* spotted = behaviourOnSpotted.get();
  return spotted && spotted->enabled();
}

bool AI::IsReturning() const {
  AIBehaviour* lost = behaviourOnLostTrack.get();
  return lost && lost->enabled();
}

bool AI::CanSeePlayer() const {
  AISight* eye = _sight.get();
  return eye && eye->playerVisible();
}

bool AI::SupportsNavMesh() const { return _agent.get() != nullptr; }

// The code above tolerates each of these being null, so a forgotten one would otherwise show only
// as a droid that does not react.
void AI::checkSetup(platform::SetupCheck& check) const {
  check.require(behaviourOnSpotted.get(), "behaviourOnSpotted");
  check.require(behaviourOnLostTrack.get(), "behaviourOnLostTrack");
  check.require(activator.get(), "activator");
}
