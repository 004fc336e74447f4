/*
 * Picks the victim by component alone, with no tag test; null means nothing is hurt.
 */
#include "weapons/Damage.h"

#include "platform/core/GameObject.h"
#include "weapons/DamageManager.h"

DamageManager* Damage::victimManager(const platform::GameObject& victim) const {
  return victim.getComponent<DamageManager>();
}
