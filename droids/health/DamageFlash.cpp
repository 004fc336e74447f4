/*
 * Moves alpha one frame per call, unclamped: at speed 10 and dt 0.02 it gains 0.2 rising and loses
 * 0.1 falling.
 */
#include "droids/health/DamageFlash.h"

bool DamageFlash::step(MaterialSlots& slots, float speed, float dt) {
  if (stage_ == Stage::Rising) {
    if (alpha_ < 1) {
      alpha_ += speed * dt;
      slots.setDamageAlpha(alpha_);
      return true;
    }
    stage_ = Stage::Falling;
    return true;  // a frame at full strength
  }
  if (!(alpha_ > 0)) return false;
  alpha_ -= 0.5f * speed * dt;
  slots.setDamageAlpha(alpha_);
  return true;
}
