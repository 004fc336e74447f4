#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {

// Running RectTransforms by their object's handle index, so the UI walks find an element's
// rectangle without searching its components.
std::vector<RectTransform*>& table() {
  static std::vector<RectTransform*> byObject;
  return byObject;
}

}  // namespace

namespace ui_detail {

ScreenRect Frame::toScreen() const {
  float x0 = rect.x * scale.x + offset.x;
  float y0 = rect.y * scale.y + offset.y;
  float x1 = rect.xMax() * scale.x + offset.x;
  float y1 = rect.yMax() * scale.y + offset.y;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Frame canvasFrame(const Canvas& canvas, Vector2 screenSize) {
  float s = canvas.scale(screenSize);
  return {{0, 0, screenSize.x / s, screenSize.y / s}, {s, s}, {0, 0}};
}

Frame childFrame(const Frame& parent, const GameObject& object, const RectTransform* rect) {
  if (!rect) return parent;
  RectTransform::Layout layout = rect->layoutIn(parent.rect);
  const Vector3& local = object.transform().localScale();
  Vector2 ls{local.x, local.y};
  Frame out;
  out.rect = layout.rect;
  // Scale about the pivot, then map as the parent does.
  out.scale = ls * parent.scale;
  out.offset = layout.pivotPoint * (Vector2{1, 1} - ls) * parent.scale + parent.offset;
  return out;
}

Frame frameOf(const GameObject& object) {
  if (Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled() &&
                                                      canvas->isRootCanvas()) {
    return canvasFrame(*canvas, Canvas::screenSize());
  }
  const Transform* parent = object.transform().parent();
  Frame base;
  if (parent) {
    base = frameOf(parent->gameObject());
  } else {
    Vector2 screen = Canvas::screenSize();
    base = {{0, 0, screen.x, screen.y}, {1, 1}, {0, 0}};
  }
  return childFrame(base, object, object.getComponent<RectTransform>());
}

}  // namespace ui_detail

void RectTransform::anchorAt(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  sizeDelta = {-2 * inset, -2 * inset};
}

RectTransform::Layout RectTransform::layoutIn(const ScreenRect& parent) const {
  Vector2 lo = parent.min() + anchorMin * Vector2{parent.width, parent.height};
  Vector2 hi = parent.min() + anchorMax * Vector2{parent.width, parent.height};
  Vector2 size = hi - lo + sizeDelta;
  Vector2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  Vector2 corner = pivotPoint - size * pivot;
  return {{corner.x, corner.y, size.x, size.y}, pivotPoint};
}

ScreenRect RectTransform::screenRect() const { return ui_detail::frameOf(gameObject()).toScreen(); }

float RectTransform::pixelScale() const {
  return std::fabs(ui_detail::frameOf(gameObject()).scale.y);
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Canvas* c = t->gameObject().getComponent<Canvas>();
    if (c && c->enabled()) return c;
  }
  return nullptr;
}

RectTransform& RectTransform::ensure(GameObject& object) {
  if (RectTransform* existing = object.getComponent<RectTransform>()) return *existing;
  return *object.addComponent<RectTransform>();
}

RectTransform* RectTransform::of(const GameObject& object) {
  const auto& t = table();
  uint32_t index = object.handleIndex();
  return index < t.size() ? t[index] : nullptr;
}

void RectTransform::onEnable() {
  auto& t = table();
  uint32_t index = gameObject().handleIndex();
  if (index >= t.size()) t.resize(std::max<size_t>(index + 1, t.size() * 2), nullptr);
  t[index] = this;
  slot_ = index;
}

void RectTransform::onDisable() { unregister(); }

RectTransform::~RectTransform() { unregister(); }

void RectTransform::unregister() {
  if (slot_ == 0) return;
  auto& t = table();
  if (slot_ < t.size() && t[slot_] == this) t[slot_] = nullptr;
  slot_ = 0;
}

}  // namespace platform
