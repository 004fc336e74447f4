/*
 * Turns a strike by an object tagged "PlayerHand" into a look at the health bar. No health is kept
 * or lowered here: the bar's fill is the only measure, and it must be exactly 0.
 */
#include "weapons/ShooterHealth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "weapons/EnemyShoot1.h"

void ShooterHealth::onTriggerEnter(platform::Collider& other) {
  const platform::GameObject& struck = other.gameObject();
  if (!struck.compareTag("PlayerHand")) return;
  platform::Log::line("Collider:" + struck.tag());
  EnemyHealth();
}

void ShooterHealth::EnemyHealth() {
  platform::GameObject* bar = HealthBar.get();
  const platform::Image* image = bar ? bar->getComponent<platform::Image>() : nullptr;
  if (!image || image->fillAmount() != 0) return;
  if (auto* shooter = getComponent<EnemyShoot1>()) shooter->Die();
  // Removes this component at once, so further strikes during the turret's removal delay do not
  // call Die again.
  destroy();
}
