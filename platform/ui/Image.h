#pragma once
// A sprite (or a plain colour rectangle when it has none) in the element's rectangle.
//   Simple: the whole sprite stretched over the rectangle (fitted inside it, centred, when
//           preserveAspect is on).
//   Sliced: the sprite's border kept at its size in canvas units, the centre stretched.
//   Filled: only the part given by fillAmount (0..1) is drawn: a bar that grows from its
//           fillOrigin edge (Horizontal, Vertical) or a pie that turns from its origin
//           (Radial360), clockwise or not.
// fillAmount is clamped to 0..1 when set (a NaN reads as 0), so a bar grown by adding to it
// stops at full.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type : uint8_t { Simple, Sliced, Filled };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
  // fillOrigin values for each method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  Image() : Graphic(Kind::Image) {}

  SpritePtr sprite;  // null: a plain rectangle in the draw colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  // The sprite to draw: the driving button's pressed or disabled sprite when it swaps sprites.
  const Sprite* drawSprite() const;

  // Geometry of a draw, in screen pixels, for the renderer (and tests).
  struct Shape {
    ScreenRect rect;               // where the quad goes (aspect fit and bar cut applied)
    Vector4 uv{0, 0, 1, 1};        // u0, v0, u1, v1 of the picture, (0, 0) its bottom left
    bool radial = false;           // draw only the pie slice of `rect` about its centre:
    float radialStartDegrees = 0;  // from +X, counter-clockwise
    float radialSweepDegrees = 0;  // signed: negative turns clockwise
  };
  Shape shapeIn(const ScreenRect& rect) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace platform
