#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

SpritePtr Sprite::make(std::string name, int width, int height, std::vector<uint8_t> rgba,
                       Vector4 border) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (rgba.size() != expected) {
    Log::warning("sprite " + name + ": " + std::to_string(rgba.size()) + " bytes of pixels for " +
                 std::to_string(width) + "x" + std::to_string(height) + ", expected " +
                 std::to_string(expected));
    rgba.resize(expected, 0);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->pixels = std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
  sprite->border = glm::max(border, Vector4{0});
  return sprite;
}

SpritePtr Sprite::solid(std::string name, int width, int height, Color color, Vector4 border) {
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  const uint8_t px[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  std::vector<uint8_t> rgba(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = px[i % 4];
  return make(std::move(name), width, height, std::move(rgba), border);
}

}  // namespace platform
