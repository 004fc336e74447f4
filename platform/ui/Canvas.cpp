/*
 * Works out how many pixels a canvas unit covers and keeps the list of enabled root canvases.
 * onEnable decides whether a canvas is nested and lists only roots; onDisable and the destructor
 * both take it off through unregister. collectInDrawingOrder copies that list and sorts the copy,
 * so the list itself keeps the enabling order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {

// Enabled root canvases in the order they were enabled (single-threaded, like all objects).
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

float Canvas::scale(Vector2 screen) const {
  // A factor of zero or less falls back to 1, so callers may divide by the scale.
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  ScaleMemo& m = scaleMemo_;
  // The memo holds one result and is keyed by every input of scaleWithScreen; a new input added
  // there must be compared here too, or stale scales come back.
  if (m.set && m.reference == referenceResolution && m.screen == screen &&
      m.match == matchWidthOrHeight)
    return m.scale;
  const float s = scaleWithScreen(screen);
  m = {referenceResolution, screen, matchWidthOrHeight, s, true};
  return s;
}

float Canvas::scaleWithScreen(Vector2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // Blend in log space, so that halving the width and doubling the height cancel out.
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  // For a 2560 x 720 screen, a 1280 x 720 reference and match 0.5, the logs are 1 and 0, the blend
  // is 0.5 and the scale about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scale() const { return scale(screenSize()); }

Vector2 Canvas::screenSize() {
  const InputState& input = Input::state();
  return {static_cast<float>(input.screenWidth), static_cast<float>(input.screenHeight)};
}

ScreenRect Canvas::screenRect() const {
  Vector2 size = screenSize();
  return {0, 0, size.x, size.y};
}

RectTransform& Canvas::rectTransform() { return RectTransform::ensure(gameObject()); }

void Canvas::onEnable() {
  ++ui_detail::treeVersion;
  rectTransform();
  nested_ = false;
  // The search starts at the parent, so a canvas never counts itself as its outer one. Disabled
  // canvases above are passed over.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (Canvas* outer = t->gameObject().getComponent<Canvas>(); outer && outer->enabled()) {
      nested_ = true;
      break;
    }
  }
  // registered_ keeps a repeated enable from listing the canvas twice.
  if (nested_ || registered_) return;
  registry().push_back(this);
  registered_ = true;
}

void Canvas::onDisable() { unregister(); }

Canvas::~Canvas() { unregister(); }

void Canvas::unregister() {
  ++ui_detail::treeVersion;
  // The destructor may run after onDisable has already unlisted the canvas, and nested canvases
  // were never listed; both stop here.
  if (!registered_) return;
  registered_ = false;
  std::erase(registry(), this);
}

void Canvas::collectInDrawingOrder(std::vector<Canvas*>& out) {
  out.assign(registry().begin(), registry().end());
  // Few canvases: an insertion sort keeps equal sort orders in enabling order without the
  // buffer a stable sort may allocate.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    // The comparison is strict, so equals never pass each other: A(5), B(0), C(5) becomes B, A, C.
    while (j > 0 && out[j - 1]->sortOrder > c->sortOrder) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = c;
  }
}

}  // namespace platform
