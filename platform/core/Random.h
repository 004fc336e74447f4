#pragma once
// The engine's one random generator. Tests and replays seed it; the same seed gives the same
// sequence on every compiler (the mapping from bits to ranges is our own, not the library's).
// The generator is xoshiro256** with its state filled by splitmix64 from the seed. Until
// seed() is called it runs as if seeded with kDefaultSeed. Game-thread only.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x1F0F0A2Dull;

  static void seed(uint64_t seed);
  static int range(int minInclusive, int maxExclusive);        // half-open; min when empty
  static float range(float minInclusive, float maxInclusive);  // inclusive
  static float value();                                        // 0..1 inclusive
  static Vector3 onUnitSphere();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static uint64_t next();  // raw 64 bits
};

}  // namespace platform
