/*
 * Builds sprites from raw RGBA bytes or draws simple ones in code. solid and rounded only fill a
 * pixel buffer and hand it to make, which checks the size and assembles the shared sprite, so
 * every sprite built here has exactly width x height x 4 bytes.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

SpritePtr Sprite::make(std::string name, int width, int height, std::vector<uint8_t> rgba,
                       Vector4 border) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Widened before multiplying, so large dimensions do not overflow int.
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (rgba.size() != expected) {
    Log::warning("sprite " + name + ": " + std::to_string(rgba.size()) + " bytes of pixels for " +
                 std::to_string(width) + "x" + std::to_string(height) + ", expected " +
                 std::to_string(expected));
    // Extra bytes are cut off and lacking ones become zero, which is transparent black; a bad size
    // gives a warning, not a failure.
    rgba.resize(expected, 0);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->pixels = std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
  // Negative border widths are raised to 0.
  sprite->border = glm::max(border, Vector4{0});
  return sprite;
}

SpritePtr Sprite::solid(std::string name, int width, int height, Color color, Vector4 border) {
  auto channel = [](float v) {
    // Clamped first, because a value outside 0..255 would not fit the byte. 0.78 gives 198.9 and
    // is stored as 199.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  const uint8_t px[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  // Negative sizes count as 0 here as in make, so the buffer matches what make expects.
  std::vector<uint8_t> rgba(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = px[i % 4];
  return make(std::move(name), width, height, std::move(rgba), border);
}

SpritePtr Sprite::rounded(std::string name, int size, float radius) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance outside the rounded rectangle, negative inside.
      const float px = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - radius);
      // px and py measure from the inner box that holds the corner centres, for the pixel's
      // middle. With size 16 and radius 4, the corner pixel has 3.5 on both axes, so it lies 4.95
      // - 4 = 0.95 outside and gets alpha 0; halfway along an edge the result is -0.5 and alpha is
      // 1.
      const float py = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - radius);
      const float outside = std::hypot(std::fmax(px, 0.0f), std::fmax(py, 0.0f)) +
                            std::fmin(std::fmax(px, py), 0.0f) - radius;
      // Alpha falls from 1 to 0 over one pixel across the outline, which smooths the curve.
      const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
      uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  // The extra pixel keeps the whole curve and its soft edge inside the border, so slicing
  // stretches only straight parts.
  const float b = radius + 1;
  return make(std::move(name), size, size, std::move(rgba), Vector4(b, b, b, b));
}

}  // namespace platform
