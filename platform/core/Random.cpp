#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct State {
  uint64_t s[4];
};

// splitmix64 never yields four zero words in a row, so every seed gives a valid state.
constexpr State stateFor(uint64_t seed) {
  State st{};
  for (uint64_t& word : st.s) word = splitmix64(seed);
  return st;
}

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Constant-initialised, so code running during static initialisation already sees the default.
constinit State state = stateFor(Random::kDefaultSeed);

// Unbiased integer in [0, span) from the top 32 bits (Lemire's multiply-and-reject), with no
// 128-bit arithmetic so 32-bit phones give the same numbers.
uint32_t below(uint32_t span) {
  uint64_t m = (Random::next() >> 32) * span;
  auto low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = (Random::next() >> 32) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

// value() is one of 2^24 + 1 evenly spaced floats from 0 to 1, both ends included; each is
// exact in float, so the ends really occur.
constexpr uint32_t kValueSteps = 1u << 24;

}  // namespace

void Random::seed(uint64_t seed) { state = stateFor(seed); }

uint64_t Random::next() {
  uint64_t* s = state.s;
  const uint64_t result = rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + below(span));
}

float Random::value() {
  return static_cast<float>(below(kValueSteps + 1)) / static_cast<float>(kValueSteps);
}

float Random::range(float minInclusive, float maxInclusive) {
  const float t = value();
  // The weighted form hits both ends exactly; the clamp absorbs rounding in between.
  const float r = minInclusive * (1.0f - t) + maxInclusive * t;
  return std::clamp(r, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

// Rejection sampling uses only arithmetic and sqrt, which IEEE rounds the same everywhere,
// where sin and cos differ between maths libraries.
Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    const float sq = glm::dot(p, p);
    if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace platform
