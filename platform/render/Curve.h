#pragma once
// A number over time: keys with in and out slopes, joined by cubic Hermite segments; flat before
// the first key and after the last.
#include <vector>

namespace platform {

class Curve {
 public:
  struct Key {
    float time;
    float value;
    float inTangent = 0;
    float outTangent = 0;
  };

  Curve() = default;  // constant 1
  explicit Curve(std::vector<Key> keys);
  static Curve constant(float value);
  static Curve linear(float t0, float v0, float t1, float v1);  // a straight line between two keys

  float evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace platform
