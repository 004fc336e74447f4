#pragma once
// Internal to platform/ui: how an element's rectangle maps to the screen, shared by
// RectTransform's on-demand queries and UiSystem's walks over whole canvases. The walks visit
// every element of a canvas for each hit test, so the per-element steps are inline here.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Canvas;

namespace ui_detail {

// Running RectTransforms by their object's handle index (see RectTransform::of).
extern std::vector<RectTransform*> rectTable;
// Changes whenever a RectTransform or a Canvas starts or stops running (an element is added,
// removed, switched on or off), so the hit test's copy of the canvases' trees knows it is old.
extern uint64_t treeVersion;

inline RectTransform* rectOf(const GameObject& object) {
  const uint32_t index = object.handleIndex();
  return index < rectTable.size() ? rectTable[index] : nullptr;
}

// A rectangle in an element's own layout units, and the map from those units to screen pixels
// (screen = local × scale + offset; scale carries the canvas scale and the local scales above).
struct Frame {
  ScreenRect rect;
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};

  ScreenRect toScreen() const {
    float x0 = rect.x * scale.x + offset.x;
    float y0 = rect.y * scale.y + offset.y;
    float x1 = (rect.x + rect.width) * scale.x + offset.x;
    float y1 = (rect.y + rect.height) * scale.y + offset.y;
    if (x1 < x0) std::swap(x0, x1);  // a mirrored (negative) scale swaps the edges
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool contains(Vector2 p) const { return toScreen().contains(p); }
};

// The frame a canvas gives its children: the whole screen in canvas units.
Frame canvasFrame(const Canvas& canvas, Vector2 screenSize);

// One axis of a child's rectangle in its parent's units: corner = parent corner + anchorMin ×
// parent size + anchoredPosition − sizeDelta × pivot (the pivot's share of the anchors' span
// cancels out, which keeps the chain short), size = anchors' span + sizeDelta.
struct Span {
  float start, size;
};
inline Span childSpan(float parentStart, float parentSize, float anchorMin, float anchorMax,
                      float pivot, float position, float sizeDelta) {
  return {parentStart + parentSize * anchorMin + (position - sizeDelta * pivot),
          parentSize * (anchorMax - anchorMin) + sizeDelta};
}
// Whether screen coordinate `p` lies in a span mapped by scale and offset (as Frame::toScreen
// and ScreenRect::contains would say).
inline bool spanContains(Span s, float scale, float offset, float p) {
  const float a = s.start * scale + offset;
  const float b = (s.start + s.size) * scale + offset;
  // The ends in order, chosen without a branch (a mirrored scale swaps them).
  const float lo = b < a ? b : a;
  const float hi = b < a ? a : b;
  return p >= lo && p < lo + (hi - lo);
}

// Whether a local scale leaves x and y alone (exactly 1 both, told by their bits at once).
inline bool unitScale(const Vector3& scale) {
  uint64_t bits;
  std::memcpy(&bits, &scale.x, sizeof bits);
  return bits == 0x3f8000003f800000ull;
}

// The frame of an object (given by its transform) laid out inside its parent's frame (a group
// without a RectTransform fills its parent).
inline Frame childFrame(const Frame& parent, const Transform& object, const RectTransform* rect) {
  if (!rect) return parent;
  const ScreenRect& pr = parent.rect;
  const Span x = childSpan(pr.x, pr.width, rect->anchorMin.x, rect->anchorMax.x, rect->pivot.x,
                           rect->anchoredPosition.x, rect->sizeDelta.x);
  const Span y = childSpan(pr.y, pr.height, rect->anchorMin.y, rect->anchorMax.y, rect->pivot.y,
                           rect->anchoredPosition.y, rect->sizeDelta.y);
  Frame out{{x.start, y.start, x.size, y.size}, parent.scale, parent.offset};
  const Vector3& local = object.localScale();
  if (local.x != 1 || local.y != 1) {
    // Scale about the pivot, then map as the parent does.
    const Vector2 pivotPoint = Vector2{x.start, y.start} + Vector2{x.size, y.size} * rect->pivot;
    const Vector2 ls{local.x, local.y};
    out.scale = ls * parent.scale;
    out.offset = pivotPoint * (Vector2{1, 1} - ls) * parent.scale + parent.offset;
  }
  return out;
}

// Whether a child's rectangle contains screen point `p`: the same answer as
// childFrame(...).contains(p), with the vertical half skipped when the horizontal one misses.
// The rest of childContains, out of line: most elements of a screen are told apart by the
// horizontal half alone, and the walk stays short without this.
[[gnu::noinline]] bool childContainsRest(const Frame& parent, const Transform& object,
                                         const RectTransform& rect, Vector2 p);

inline bool childContains(const Frame& parent, const Transform& object, const RectTransform& rect,
                          Vector2 p) {
  if (!unitScale(object.localScale())) return childContainsRest(parent, object, rect, p);
  const ScreenRect& pr = parent.rect;
  const Span x = childSpan(pr.x, pr.width, rect.anchorMin.x, rect.anchorMax.x, rect.pivot.x,
                           rect.anchoredPosition.x, rect.sizeDelta.x);
  return spanContains(x, parent.scale.x, parent.offset.x, p.x) &&
         childContainsRest(parent, object, rect, p);
}

// The frame of an object found by walking up to its canvas (or the screen).
Frame frameOf(const GameObject& object);

}  // namespace ui_detail
}  // namespace platform
