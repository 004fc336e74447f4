/*
 * Keeps its own hit points and flag but borrows the hit handling and the kill report from
 * DamageManager. Dead disarms, reports while the object is still active, then switches it off.
 */
#include "weapons/DamageManager1.h"

#include "platform/core/GameObject.h"
#include "weapons/DamageManager.h"

void DamageManager1::onEnable() {
  HP = 100;
  checkonetime = true;
}

void DamageManager1::start() { checkonetime = true; }

void DamageManager1::ApplyDamage(int32_t damage) {
  if (!DamageManager::takeHit(gameObject(), HitSound, HP, damage)) return;
  if (HP <= 0 && checkonetime) Dead();
}

void DamageManager1::Dead() {
  checkonetime = false;
  DamageManager::reportKill(gameObject());
  gameObject().setActive(false);
}
