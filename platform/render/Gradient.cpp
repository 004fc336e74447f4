/*
 * Runs colours and alphas through one sampling template as two separately sorted lists, so alpha
 * keys need not line up with colour keys.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace platform {
namespace {

// get reads a key's value and mix blends two of them. With alpha 0 at time 0 and 1 at time 0.5, t
// = 0.25 gives f = 0.5 and alpha 0.5.
template <class Key, class Value, class Get, class Mix>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  // Reached when every comparison fails, as with a NaN t.
  return get(keys.back());
}

}  // namespace

Gradient::Gradient(Color from, Color to)
    : colors_{{0, from}, {1, to}}, alphas_{{0, from.a}, {1, to.a}} {}

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
  std::stable_sort(colors_.begin(), colors_.end(),
                   [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(),
                   [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
  Color c = sample(
      colors_, t, Color::white(), [](const ColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float f) { return lerp(a, b, f); });
  // Replaces whatever alpha the colour keys blended to.
  c.a = sample(
      alphas_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return a + (b - a) * f; });
  return c;
}

}  // namespace platform
