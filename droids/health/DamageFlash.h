#pragma once
// The hurt flash of a droid or a droid part, one frame at a time: the damage colour rises to full
// strength at `speed` a second, holds for a frame, and fades at half that speed. The health
// components run it from their flash sequences, a step after every frame.
#include "droids/health/MaterialSlots.h"

class DamageFlash {
 public:
  explicit DamageFlash(float startAlpha) : alpha_(startAlpha) {}

  // One frame of the flash on `slots`; false once it has faded out (nothing was changed then).
  bool step(MaterialSlots& slots, float speed, float dt);

 private:
  enum class Stage { Rising, Falling };
  Stage stage_ = Stage::Rising;
  float alpha_;
};
