#pragma once
// Small value types shared by the user-interface components and the renderer that draws them.
// Screen coordinates are pixels with the origin at the bottom left, like pointer positions.
#include "platform/core/Math.h"

namespace platform {

// An axis-aligned rectangle in screen pixels (origin bottom left).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Left and bottom edges are inside, right and top edges outside, so two buttons that share an
  // edge never both take a press.
  bool contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool operator==(const ScreenRect&) const = default;
};

// Where a text sits inside its rectangle: three rows by three columns.
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace platform
