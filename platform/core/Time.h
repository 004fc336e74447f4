#pragma once
// The clock of the frame. The engine writes these at the start of every frame; game code reads
// them and may set timeScale (0 freezes play: the frame delta, fixed steps, delayed calls and
// timed waits stand still, real time goes on).
//
// Bad input never poisons the clock: a frame delta that is not a finite number >= 0 counts as 0;
// a time scale outside 0..kMaximumTimeScale, or a fixed step shorter than kMinimumFixedDeltaTime
// (or either not a number), is refused at the next frame with one log line, the last good value
// staying. maximumDeltaTime caps both the real and the scaled delta of one frame, so one frame
// runs at most maximumDeltaTime / fixedDeltaTime fixed steps (17 at the defaults) whatever the
// time scale: a slow frame never snowballs.
#include <cstdint>

namespace platform {

class Time {
 public:
  static constexpr float kMaximumTimeScale = 100;
  static constexpr float kMinimumFixedDeltaTime = 0.0001f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

  static inline double time = 0;                  // scaled seconds since the engine started
  static inline float deltaTime = 0;              // this frame's scaled delta (capped)
  static inline float unscaledDeltaTime = 0;      // this frame's real delta (capped)
  static inline double realtimeSinceStartup = 0;  // unscaled, uncapped
  static inline float fixedDeltaTime = 0.02f;     // one physics step
  static inline double fixedTime = 0;             // game time of the last fixed step
  static inline float timeScale = 1;              // 0..kMaximumTimeScale
  static inline float maximumDeltaTime = kDefaultMaximumDeltaTime;  // cap on one frame's delta
  static inline int64_t frameCount = 0;

  static void reset();  // back to program start; the engine calls it when it is created
};

}  // namespace platform
