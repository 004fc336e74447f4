/*
 * Runs the clock for subclasses, which draw in UpdateAnimation and cannot override update itself.
 * The end action comes after that call, so the final state is applied before the object is hidden
 * or removed.
 */
#include "droids/projectiles/ScriptedAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ScriptedAnimation::onEnable() {
  time = 0;
  normalizedTime = 0;
  onEnabled();
}

void ScriptedAnimation::update() {
  time += platform::Time::deltaTime;
  // Without a length the effect shows its end state at once rather than dividing by zero.
  const bool timed = animationTime > 0;
  normalizedTime = timed ? time / animationTime : 1;
  UpdateAnimation(normalizedTime);
  // The last value can pass 1: at length 1, a frame ending at 1.02 hands over 1.02.
  if (timed && normalizedTime <= 1) return;
  switch (onAnimationEnd) {
    case OnAnimationEnd::Loop:
      time = 0;
      break;
    case OnAnimationEnd::Disable:
      setEnabled(false);
      break;
    case OnAnimationEnd::Hide:
      gameObject().setActive(false);
      break;
    case OnAnimationEnd::Remove:
      gameObject().destroy();
      break;
    case OnAnimationEnd::Nothing:
      break;
  }
}
