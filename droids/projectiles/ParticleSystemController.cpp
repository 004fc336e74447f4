/*
 * Polls a played effect until its particles are gone. awake collects the particle systems once,
 * and each enable starts a sequence that ends after switching the object off or destroying it.
 */
#include "droids/projectiles/ParticleSystemController.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void ParticleSystemController::awake() {
  std::vector<platform::ParticleSystem*> found;
  gameObject().getComponentsInChildren(found, true);
  effects_.assign(found.begin(), found.end());
}

void ParticleSystemController::onEnable() {
  StartSequence(&ParticleSystemController::CheckIfAlive);
}

bool ParticleSystemController::anyParticleAlive() const {
  for (const auto& effect : effects_) {
    // An effect that no longer exists counts as dead, so it cannot hold up the clean-up.
    if (const platform::ParticleSystem* ps = effect.get(); ps && ps->isAlive(false)) return true;
  }
  return false;
}

platform::Sequence ParticleSystemController::CheckIfAlive() {
  for (;;) {
    // Waiting before the first look gives a fresh effect one interval to emit.
    co_await platform::WaitSeconds{checkFrequency};
    if (anyParticleAlive()) continue;
    if (OnlyDeactivate) {
      gameObject().setActive(false);
    } else {
      gameObject().destroy();
    }
    co_return;
  }
}
