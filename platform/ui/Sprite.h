#pragma once
// A named picture that content generates at start-up (icons, panel backgrounds, button faces).
// Images share sprites through SpritePtr, so setting a sprite during play copies no pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  // RGBA8, 4 bytes a pixel, rows from the top of the picture to the bottom (as in image files);
  // shared so that several sprites can cut the same pixels and the renderer can key its
  // textures on the pointer.
  std::shared_ptr<const std::vector<uint8_t>> pixels;
  // Left, bottom, right, top border in sprite pixels; a Sliced image keeps these edges unscaled.
  Vector4 border{0};

  bool hasBorder() const { return border != Vector4{0}; }

  // Builds a sprite from RGBA8 pixels (width × height × 4 bytes). Pixel data of the wrong size
  // is a content mistake: it is logged and padded or cut to size, so drawing never reads past it.
  static SpritePtr make(std::string name, int width, int height, std::vector<uint8_t> rgba,
                        Vector4 border = Vector4{0});
  // A one-colour sprite, handy for bars and panels.
  static SpritePtr solid(std::string name, int width, int height, Color color,
                         Vector4 border = Vector4{0});
  // A white `size` × `size` rounded rectangle with corners of `radius` pixels and a soft
  // one-pixel edge; its border keeps the corners their size when sliced. A radius of half the
  // size makes a disc.
  static SpritePtr rounded(std::string name, int size, float radius);
};

}  // namespace platform
