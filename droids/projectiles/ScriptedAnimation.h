#pragma once
// An effect driven by its own clock: every frame it advances `time`, hands the normalised time
// (0 at the start, 1 at `animationTime`) to UpdateAnimation, and once past the end loops,
// disables itself, hides or removes its object, or carries on, as `onAnimationEnd` says. Each
// enable starts it from 0.
#include "platform/core/Component.h"

enum class OnAnimationEnd : int { Nothing = 0, Loop = 1, Disable = 2, Hide = 3, Remove = 4 };

class ScriptedAnimation : public platform::Component {
 public:
  // Scene-set.
  float animationTime = 1;  // seconds; zero or less ends the animation on its first frame
  OnAnimationEnd onAnimationEnd = OnAnimationEnd::Nothing;

  float time = 0;            // seconds since enabled (or since the last loop)
  float normalizedTime = 0;  // time / animationTime

  void awake() final { onCreated(); }
  void onEnable() final;
  void onDisable() final { onDisabled(); }
  void onDestroy() final { onRemoved(); }
  void update() final;

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onRemoved() {}
  virtual void UpdateAnimation(float t) { (void)t; }
};
