// The weapon button's icons: a light disc, tinted by the button like every round button, with
// the weapon's pictogram in white on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/weapons/WeaponTemplates.h"

namespace content::weapons {
namespace {

constexpr int kSize = 96;

float coverage(float d) { return std::clamp(0.5f - d * kSize, 0.0f, 1.0f); }

float boxDistance(float x, float y, float cx, float cy, float hx, float hy) {
  const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

float circleDistance(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// `shape(x, y)`: the pictogram's signed distance, negative inside, in picture units.
platform::SpritePtr icon(const std::string& name, const std::function<float(float, float)>& shape) {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) / kSize;
      const float y = 1.0f - (static_cast<float>(row) + 0.5f) / kSize;
      const float disc = coverage(circleDistance(x, y, 0.5f, 0.5f, 0.48f));
      const float mark = coverage(shape(x, y));
      const float grey = 0.72f + 0.28f * mark;
      uint8_t* p = &rgba[static_cast<std::size_t>((row * kSize + column) * 4)];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(grey * 255));
      p[3] = static_cast<uint8_t>(std::lround(disc * 255));
    }
  }
  return platform::Sprite::make(name, kSize, kSize, std::move(rgba));
}

std::array<platform::SpritePtr, WeaponCount> makeIcons() {
  return {// The gun: three barrels side by side.
          icon("ui/weapon gun",
               [](float x, float y) {
                 float d = boxDistance(x, y, 0.32f, 0.5f, 0.1f, 0.13f);
                 for (float row : {0.41f, 0.5f, 0.59f})
                   d = std::min(d, boxDistance(x, y, 0.6f, row, 0.2f, 0.025f));
                 return d;
               }),
          // The cannon: one thick barrel with a muzzle ring.
          icon("ui/weapon cannon",
               [](float x, float y) {
                 float d = boxDistance(x, y, 0.32f, 0.5f, 0.12f, 0.15f);
                 d = std::min(d, boxDistance(x, y, 0.6f, 0.5f, 0.2f, 0.06f));
                 return std::min(d, boxDistance(x, y, 0.8f, 0.5f, 0.03f, 0.1f));
               }),
          // The pod: two missiles nose up.
          icon("ui/weapon pod",
               [](float x, float y) {
                 float d = 1;
                 for (float cx : {0.38f, 0.62f}) {
                   d = std::min(d, boxDistance(x, y, cx, 0.45f, 0.06f, 0.2f));
                   d = std::min(d, circleDistance(x, y, cx, 0.66f, 0.06f));
                 }
                 return d;
               }),
          // The scatter gun: a fan of pellets from one point.
          icon("ui/weapon scatter", [](float x, float y) {
            float d = circleDistance(x, y, 0.26f, 0.5f, 0.08f);
            for (int k = -2; k <= 2; ++k) {
              const float a = 0.32f * static_cast<float>(k);
              d = std::min(d, circleDistance(x, y, 0.26f + 0.46f * std::cos(a),
                                             0.5f + 0.46f * std::sin(a), 0.05f));
            }
            return d;
          })};
}

}  // namespace

const std::array<platform::SpritePtr, WeaponCount>& weaponIcons() {
  static const std::array<platform::SpritePtr, WeaponCount> icons = makeIcons();
  return icons;
}

}  // namespace content::weapons
