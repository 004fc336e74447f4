#pragma once
// The clock of the frame. The engine writes these at the start of every frame; game code reads
// them and may set timeScale (0 freezes play: the frame delta, fixed steps, delayed calls and
// timed waits stand still, real time goes on).
#include <cstdint>

namespace platform {

class Time {
 public:
  static inline double time = 0;                  // scaled seconds since the engine started
  static inline float deltaTime = 0;              // this frame's scaled delta
  static inline float unscaledDeltaTime = 0;      // this frame's real delta (capped)
  static inline double realtimeSinceStartup = 0;  // unscaled, uncapped
  static inline float fixedDeltaTime = 0.02f;     // one physics step
  static inline double fixedTime = 0;             // game time of the last fixed step
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's delta
  static inline int64_t frameCount = 0;

  static void reset();  // back to program start; the engine calls it when it is created
};

}  // namespace platform
