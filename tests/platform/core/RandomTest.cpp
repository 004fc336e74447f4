#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace platform {
namespace {

// Pinned outputs: xoshiro256** seeded through splitmix64, and our own mapping to ranges.
// Any compiler or standard library must give exactly these.
TEST(Random, SeedGivesAPinnedSequence) {
  Random::seed(42);
  EXPECT_EQ(Random::next(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(Random::next(), 0x6104d9866d113a7eull);
  EXPECT_EQ(Random::next(), 0xae17533239e499a1ull);

  Random::seed(42);
  std::vector<int> digits;
  for (int i = 0; i < 8; ++i) digits.push_back(Random::range(0, 10));
  EXPECT_EQ(digits, (std::vector<int>{0, 3, 6, 9, 9, 7, 7, 8}));

  Random::seed(7);
  EXPECT_EQ(Random::range(-1000000, 1000000), 401152);
  EXPECT_EQ(Random::range(-1000000, 1000000), -442498);
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  auto draw = [](uint64_t seed) {
    Random::seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 16; ++i) {
      out.push_back(Random::value());
      out.push_back(static_cast<float>(Random::range(-5, 5)));
      out.push_back(Random::onUnitSphere().x);
    }
    return out;
  };
  EXPECT_EQ(draw(1234), draw(1234));
  EXPECT_NE(draw(1234), draw(1235));
}

TEST(Random, IntegerRangesAreHalfOpen) {
  Random::seed(99);
  struct Case {
    int min, max;
  } cases[] = {{0, 2}, {-3, 4}, {10, 11}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  for (const auto& c : cases) {
    std::vector<int> seen(static_cast<size_t>(static_cast<long long>(c.max) - c.min), 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[static_cast<size_t>(static_cast<long long>(v) - c.min)];
    }
    for (int count : seen) EXPECT_GT(count, 0) << "[" << c.min << ", " << c.max << ")";
  }
  // The full int range must not overflow; an empty or reversed range returns min.
  for (int i = 0; i < 100; ++i) Random::range(INT_MIN, INT_MAX);
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 3), 5);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random::seed(5);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::range(-2.5f, 0.1f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 0.1f);
  }
  // Seeds found by search whose draw number `index` is the top or bottom of the range;
  // range(min, max) must then return max or min exactly.
  struct Case {
    uint64_t seed;
    int index;
    float value;
  } cases[] = {{70656, 20, 1.0f}, {53538, 73, 0.0f}};
  for (const auto& c : cases) {
    Random::seed(c.seed);
    for (int i = 0; i < c.index; ++i) Random::value();
    EXPECT_EQ(Random::value(), c.value);
    Random::seed(c.seed);
    for (int i = 0; i < c.index; ++i) Random::value();
    EXPECT_EQ(Random::range(0.1f, 0.3f), c.value == 1.0f ? 0.3f : 0.1f);
  }
  EXPECT_EQ(Random::range(4.0f, 4.0f), 4.0f);
}

TEST(Random, UnitVectors) {
  Random::seed(3);
  Vector3 sum(0);
  for (int i = 0; i < 4000; ++i) {
    const Vector3 on = Random::onUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-6f);
    sum += on;
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
  }
  // Spread over the whole sphere, not one side of it.
  EXPECT_LT(glm::length(sum / 4000.0f), 0.05f);
}

}  // namespace
}  // namespace platform
