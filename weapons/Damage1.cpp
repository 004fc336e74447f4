/*
 * Tests the tag before looking for the component, so a manager on an enemy yields null.
 */
#include "weapons/Damage1.h"

#include "platform/core/GameObject.h"
#include "weapons/DamageManager.h"

DamageManager* Damage1::victimManager(const platform::GameObject& victim) const {
  return victim.compareTag("Player") ? victim.getComponent<DamageManager>() : nullptr;
}
