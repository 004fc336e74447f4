#include "droids/health/DroidHealth.h"

#include "droids/core/AI.h"
#include "droids/health/DroidDestroyer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SetupCheck.h"

AI* DroidHealth::ai() {
  if (!_ai) _ai = gameObject().getComponentInChildren<AI>(true);
  return _ai.get();
}

void DroidHealth::OnDamage(const DamageInfo& damage) {
  AI* droid = ai();
  if (!droid || !droid->IsReady()) return;  // powered down or still powering up
  Health::OnDamage(damage);
  if (!dead) droid->OnSpotted();  // a droid that is shot turns on its attacker
}

void DroidHealth::OnDeath() {
  platform::GameObject* copy =
      platform::instantiate(debris, transform().position(), transform().rotation());
  if (!copy) return;
  if (auto* destroyer = copy->getComponent<DroidDestroyer>()) destroyer->SetTarget(transform());
}

void DroidHealth::checkSetup(platform::SetupCheck& check) const {
  if (!debris.valid()) {
    check.require(false, "debris");
    return;
  }
  // The debris is looked at in a scene that never wakes, so nothing of it runs.
  auto sketch = platform::Scene::makeDormant("debris check");
  platform::GameObject* root = debris.build(*sketch);
  check.require(root && root->getComponent<DroidDestroyer>(), "debris with a DroidDestroyer");
}
