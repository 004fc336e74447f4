/*
 * Puts the clock's static fields back to the same values their initialisers in the header give.
 */
#include "platform/core/Time.h"

namespace platform {

void Time::reset() {
  time = 0;
  deltaTime = 0;
  unscaledDeltaTime = 0;
  realtimeSinceStartup = 0;
  fixedDeltaTime = 0.02f;
  fixedTime = 0;
  timeScale = 1;
  maximumDeltaTime = kDefaultMaximumDeltaTime;
  frameCount = 0;
}

}  // namespace platform
