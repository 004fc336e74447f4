#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle (or the
// canvas): anchors are fractions of the parent's rectangle, pivot a fraction of this one,
// anchoredPosition the pivot's offset from the anchor point and sizeDelta what is added to the
// anchors' span, all in canvas units (see Canvas.h). With equal anchors sizeDelta is the size.
//
//   bottom-right button 120 × 80, 20 units from both edges:
//     rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
//     rt->anchoredPosition = {-20, 20};  rt->sizeDelta = {120, 80};
//   stretch over the whole parent: anchorMin {0, 0}, anchorMax {1, 1}, sizeDelta {0, 0}.
//
// The object's local scale (x, y) scales the rectangle and its children about the pivot, so a
// pulsing highlight animation shows; rotation is ignored. An object below a canvas without a
// RectTransform is a group that fills its parent.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Button;
class Canvas;
class GameObject;
class Graphic;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Helpers for the common layouts.
  void setAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void anchorAt(Vector2 anchorAndPivot, Vector2 position, Vector2 size);  // fixed size at a point
  void stretch(float inset = 0);  // fill the parent, `inset` units in from every edge

  // This element's rectangle in screen pixels (origin bottom left), computed from its parents
  // now. An element outside any canvas gets its layout against the whole screen at scale 1.
  ScreenRect screenRect() const;
  // Screen pixels per canvas unit at this element (canvas scale times the local scales above).
  float pixelScale() const;
  // The nearest enabled canvas at or above this object, or null.
  Canvas* canvas() const;

  // The RectTransform of an object, added if it has none yet (content lays out through this).
  static RectTransform& ensure(GameObject& object);
  // The running RectTransform of an object, or null: a constant-time lookup for the UI passes.
  static RectTransform* of(const GameObject& object);

  // The Graphic and Button on this object while they are active and enabled (set by them).
  Graphic* graphic() const { return graphic_; }
  Button* button() const { return button_; }

  void onEnable() override;
  void onDisable() override;
  ~RectTransform() override;

 private:
  friend class Graphic;
  friend class Button;
  void unregister();

  Graphic* graphic_ = nullptr;
  Button* button_ = nullptr;
  uint32_t slot_ = 0;  // index in the lookup table of `of`; 0 while not listed
};

}  // namespace platform
