#include "content/frontend/FrontendArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace content::frontend {
namespace {

using platform::Color;
using platform::SpritePtr;

// Fills a picture pixel by pixel; `shade(x, y)` gets coordinates in 0..1 with y up.
SpritePtr paint(const std::string& name, int width, int height,
                const std::function<Color(float x, float y)>& shade) {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
      const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
      const Color c = shade(x, y);
      uint8_t* p = &rgba[static_cast<std::size_t>((row * width + column) * 4)];
      const float channels[4] = {c.r, c.g, c.b, c.a};
      for (int k = 0; k < 4; ++k)
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255));
    }
  }
  return platform::Sprite::make(name, width, height, std::move(rgba));
}

// Coverage of a shape edge at signed distance d (in picture units, negative inside), with an
// edge `soft` wide.
float coverage(float d, float soft) { return std::clamp(0.5f - d / soft, 0.0f, 1.0f); }

float boxDistance(float x, float y, float cx, float cy, float hx, float hy, float radius) {
  const float qx = std::fabs(x - cx) - (hx - radius);
  const float qy = std::fabs(y - cy) - (hy - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

Color over(Color below, Color above, float alpha) {
  return {below.r + (above.r - below.r) * alpha, below.g + (above.g - below.g) * alpha,
          below.b + (above.b - below.b) * alpha, std::max(below.a, alpha)};
}

// One frame of the emblem: a robot head with a visor inside a ring.
SpritePtr emblemFrame(int frame) {
  const float glow = 0.65f + 0.35f * static_cast<float>((frame * 5) % 4) / 3.0f;
  const float shift = (frame % 3 == 1) ? 0.012f : (frame % 3 == 2 ? -0.008f : 0.0f);
  const float scanPhase = static_cast<float>(frame) * 0.37f;
  return paint("menu/emblem" + std::to_string(frame), 256, 256, [=](float x, float y) {
    const Color cyan{0.25f, 0.95f, 1.0f, 1};
    const Color steel{0.55f, 0.60f, 0.66f, 1};
    const Color dark{0.16f, 0.17f, 0.19f, 1};
    Color c{0, 0, 0, 0};
    // The glitch moves a band of rows sideways.
    const float band = std::fmod(y * 7.0f + scanPhase, 1.0f);
    const float gx = x + (band < 0.18f ? shift * 3 : shift);
    const float r = std::hypot(gx - 0.5f, y - 0.5f);
    // A soft halo and a ring.
    c = over(c, cyan, 0.35f * glow * std::clamp(1.0f - r / 0.5f, 0.0f, 1.0f));
    c = over(c, cyan, glow * coverage(std::fabs(r - 0.44f) - 0.018f, 0.006f));
    // Head, jaw, antenna and ear guards.
    c = over(c, steel, coverage(boxDistance(gx, y, 0.5f, 0.52f, 0.2f, 0.18f, 0.04f), 0.006f));
    c = over(c, dark, coverage(boxDistance(gx, y, 0.5f, 0.31f, 0.13f, 0.05f, 0.02f), 0.006f));
    c = over(c, dark, coverage(boxDistance(gx, y, 0.27f, 0.5f, 0.035f, 0.09f, 0.01f), 0.006f));
    c = over(c, dark, coverage(boxDistance(gx, y, 0.73f, 0.5f, 0.035f, 0.09f, 0.01f), 0.006f));
    c = over(c, steel, coverage(boxDistance(gx, y, 0.5f, 0.76f, 0.012f, 0.06f, 0.004f), 0.006f));
    // The visor, brightest, with scan lines.
    const float lines = 0.8f + 0.2f * std::sin((y * 90.0f + scanPhase * 6.0f));
    Color visor{cyan.r * glow * lines, cyan.g * glow * lines, cyan.b * lines, 1};
    c = over(c, visor, coverage(boxDistance(gx, y, 0.5f, 0.56f, 0.15f, 0.04f, 0.02f), 0.006f));
    return c;
  });
}

}  // namespace

const SpritePtr& backdrop() {
  static const SpritePtr sprite = paint("ui/backdrop", 128, 72, [](float x, float y) {
    const Color top{0.10f, 0.14f, 0.20f, 1};
    const Color bottom{0.02f, 0.03f, 0.05f, 1};
    Color c = over(bottom, top, y);
    // A faint grid, stronger towards the bottom like a lit floor.
    const float gx = std::fabs(std::fmod(x * 16.0f, 1.0f) - 0.5f);
    const float gy = std::fabs(std::fmod(y * 9.0f, 1.0f) - 0.5f);
    const float line = std::max(gx, gy) > 0.46f ? 0.05f * (1.2f - y) : 0.0f;
    c = over(c, Color{0.3f, 0.8f, 1.0f, 1}, line);
    c.a = 1;
    return c;
  });
  return sprite;
}

const std::vector<SpritePtr>& menuPictures() {
  static const std::vector<SpritePtr> frames = [] {
    std::vector<SpritePtr> out;
    for (int i = 0; i < 4; ++i) out.push_back(emblemFrame(i));
    return out;
  }();
  return frames;
}

const SpritePtr& padlock() {
  static const SpritePtr sprite = paint("ui/padlock", 64, 64, [](float x, float y) {
    const Color white{1, 1, 1, 1};
    Color c{1, 1, 1, 0};
    c = over(c, white, coverage(boxDistance(x, y, 0.5f, 0.34f, 0.3f, 0.22f, 0.05f), 0.02f));
    // The shackle: a ring's upper half above the body.
    const float r = std::hypot(x - 0.5f, y - 0.58f);
    if (y > 0.5f) c = over(c, white, coverage(std::fabs(r - 0.18f) - 0.05f, 0.02f));
    // The keyhole, cut out.
    const float hole = std::hypot(x - 0.5f, y - 0.38f) - 0.06f;
    if (hole < 0 || (std::fabs(x - 0.5f) < 0.025f && y > 0.22f && y < 0.38f)) c.a = 0;
    return c;
  });
  return sprite;
}

const SpritePtr& videoMark() {
  static const SpritePtr sprite = paint("ui/video", 64, 64, [](float x, float y) {
    const Color white{1, 1, 1, 1};
    Color c{1, 1, 1, 0};
    const float r = std::hypot(x - 0.5f, y - 0.5f);
    c = over(c, white, coverage(std::fabs(r - 0.42f) - 0.04f, 0.02f));
    // A triangle pointing right: inside when left of both slanted edges and right of the back.
    const float px = x - 0.5f, py = y - 0.5f;
    const float d = std::max({-0.14f - px, (px - 0.2f) * 0.5f + std::fabs(py) * 0.87f - 0.0f});
    c = over(c, white, coverage(d, 0.02f));
    return c;
  });
  return sprite;
}

}  // namespace content::frontend
