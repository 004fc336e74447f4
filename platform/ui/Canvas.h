#pragma once
// The root of a screen-space user interface: everything below this object that has a
// RectTransform is laid out on the whole screen and drawn over the 3D view.
//
// Layout units: RectTransform sizes and positions, font sizes and sprite borders are in canvas
// units. With ScaleWithScreenSize (the default) a canvas unit is `scale()` screen pixels, chosen
// so that the reference resolution fits the screen as mobile UIs do: the scale follows the
// width (match 0), the height (match 1) or a logarithmic blend of both, so a layout made for one
// window size survives any other. ConstantPixelSize uses `scaleFactor` pixels per unit.
//
// Drawing order: canvases by ascending sortOrder (equal orders: the one enabled first draws
// first); inside a canvas, an object before its children, children in sibling order. Later
// draws on top. A canvas below another canvas is a plain element of the outer one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  int sortOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  float scaleFactor = 1;            // pixels per unit for ConstantPixelSize

  // Screen pixels per canvas unit for a screen of the given size, or of the current one
  // (Input::state().screenWidth/Height).
  float scale(Vector2 screenSize) const;
  float scale() const;
  static Vector2 screenSize();
  // The canvas covers the whole screen.
  ScreenRect screenRect() const;

  RectTransform& rectTransform();
  bool isRootCanvas() const { return !nested_; }

  // Enabled root canvases in drawing order. Reuses `out` (no allocation once it has room).
  static void collectInDrawingOrder(std::vector<Canvas*>& out);

  void onEnable() override;
  void onDisable() override;
  ~Canvas() override;

 private:
  void unregister();
  float scaleWithScreen(Vector2 screen) const;

  bool nested_ = false;
  bool registered_ = false;
  // The last scale worked out with the screen size: every hit test and draw list asks, and the
  // answer takes two logarithms and a power.
  struct ScaleMemo {
    Vector2 reference, screen;
    float match, scale;
    bool set = false;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace platform
