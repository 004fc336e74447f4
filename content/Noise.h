#pragma once
// A fixed noise source for generated sounds: the same seed gives the same samples on every run,
// and it never draws from the game's own random numbers.
#include <cstdint>

namespace content {

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}

  // White noise in [-1, 1).
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

}  // namespace content
