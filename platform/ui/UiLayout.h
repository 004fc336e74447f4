#pragma once
// Internal to platform/ui: how an element's rectangle maps to the screen, shared by
// RectTransform's on-demand queries and UiSystem's walks over whole canvases.
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Canvas;
class GameObject;
class RectTransform;

namespace ui_detail {

// A rectangle in an element's own layout units, and the map from those units to screen pixels
// (screen = local × scale + offset; scale carries the canvas scale and the local scales above).
struct Frame {
  ScreenRect rect;
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};

  ScreenRect toScreen() const;
};

// The frame a canvas gives its children: the whole screen in canvas units.
Frame canvasFrame(const Canvas& canvas, Vector2 screenSize);
// The frame of an object laid out inside its parent's frame (a group without a RectTransform
// fills its parent).
Frame childFrame(const Frame& parent, const GameObject& object, const RectTransform* rect);
// The frame of an object found by walking up to its canvas (or the screen).
Frame frameOf(const GameObject& object);

}  // namespace ui_detail
}  // namespace platform
