#pragma once
// Colour over a normalised time: colour keys and alpha keys, blended linearly, held flat before
// the first key and after the last.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Gradient {
 public:
  struct ColorKey {
    float time;
    Color color;  // alpha ignored
  };
  struct AlphaKey {
    float time;
    float alpha;
  };

  Gradient() = default;            // white, opaque
  Gradient(Color from, Color to);  // two keys at 0 and 1, alpha included
  Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);

  Color evaluate(float t) const;

 private:
  std::vector<ColorKey> colors_;  // sorted by time
  std::vector<AlphaKey> alphas_;
};

}  // namespace platform
