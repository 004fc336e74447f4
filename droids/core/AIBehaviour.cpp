/*
 * Looks up the AI lazily and passes its parts on, each call giving null when the AI or the part is
 * gone.
 */
#include "droids/core/AIBehaviour.h"

#include "droids/core/AI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

AI* AIBehaviour::ai() {
  // The Ref empties if the AI is destroyed, and the search then runs again.
  if (AI* found = _ai.get()) return found;
  platform::Transform* body = transform().parent();
  if (!body) return nullptr;
  // The AI object may be switched off while the droid rests; it is found all the same.
  AI* found = body->gameObject().getComponentInChildren<AI>(true);
  _ai = found;
  // An AI that has not woken yet has empty references until wired.
  if (found) found->wire();
  return found;
}

platform::Transform* AIBehaviour::player() {
  AI* brain = ai();
  return brain ? brain->player() : nullptr;
}

platform::Transform* AIBehaviour::character() {
  AI* brain = ai();
  return brain ? brain->character() : nullptr;
}

IMovementMotor* AIBehaviour::motor() {
  AI* brain = ai();
  return brain ? brain->motor() : nullptr;
}

IWeapon* AIBehaviour::weapon() {
  AI* brain = ai();
  return brain ? brain->weapon() : nullptr;
}

bool AIBehaviour::PowerUpUntilReady() {
  AI* brain = ai();
  if (!brain) return false;
  // This only requests power, so callers return and ask again each frame until the state is
  // reached.
  if (!brain->IsActive()) brain->Activate(true);
  return brain->IsReady();
}
