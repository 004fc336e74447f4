/*
 * Lays elements out on demand and keeps the table that finds an object's RectTransform. frameOf
 * climbs to the root canvas, then applies childFrame on the way back down; screenRect and
 * pixelScale read the resulting frame, so nothing is cached here. onEnable enters the element in
 * rectTable under its object's handle index and unregister takes it out, each raising treeVersion.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace platform {

namespace ui_detail {

std::vector<RectTransform*> rectTable;
uint64_t treeVersion = 0;

Frame canvasFrame(const Canvas& canvas, Vector2 screenSize) {
  float s = canvas.scale(screenSize);
  // The rectangle is in canvas units and the scale leads back to pixels: 1920 x 1080 at scale 1.5
  // is 1280 x 720 units.
  return {{0, 0, screenSize.x / s, screenSize.y / s}, {s, s}, {0, 0}};
}

Frame frameOf(const GameObject& object) {
  // Only an enabled root canvas ends the climb; a nested or disabled one is laid out like any
  // other child.
  if (Canvas* canvas = object.getComponent<Canvas>();
      canvas && canvas->enabled() && canvas->isRootCanvas()) {
    return canvasFrame(*canvas, Canvas::screenSize());
  }
  const Transform* parent = object.transform().parent();
  Frame base;
  if (parent) {
    base = frameOf(parent->gameObject());
  } else {
    Vector2 screen = Canvas::screenSize();
    // Without a canvas above, the top object is laid out against the screen with one unit per
    // pixel.
    base = {{0, 0, screen.x, screen.y}, {1, 1}, {0, 0}};
  }
  return childFrame(base, object.transform(), object.getComponent<RectTransform>());
}

bool childContainsRest(const Frame& parent, const Transform& object, const RectTransform& rect,
                       Vector2 p) {
  // A local scale other than 1 takes the full frame test. Otherwise only the y span is tested
  // below, so a true result there says nothing about x.
  if (!unitScale(object.localScale())) return childFrame(parent, object, &rect).contains(p);
  const ScreenRect& pr = parent.rect;
  const Span y = childSpan(pr.y, pr.height, rect.anchorMin.y, rect.anchorMax.y, rect.pivot.y,
                           rect.anchoredPosition.y, rect.sizeDelta.y);
  return spanContains(y, parent.scale.y, parent.offset.y, p.y);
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
  // The anchors already span the parent, so the size only loses the inset on both sides: an inset
  // of 10 in a 1280 x 720 parent leaves 1260 x 700.
  sizeDelta = {-2 * inset, -2 * inset};
}

ScreenRect RectTransform::screenRect() const { return ui_detail::frameOf(gameObject()).toScreen(); }

float RectTransform::pixelScale() const {
  // Taken from the y axis alone; a mirrored element has a negative scale but still needs a
  // positive size.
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

RectTransform* RectTransform::of(const GameObject& object) { return ui_detail::rectOf(object); }

void RectTransform::onEnable() {
  auto& t = ui_detail::rectTable;
  uint32_t index = gameObject().handleIndex();
  // At least doubling keeps regrowth rare as indices climb: index 5 in a table of 4 grows it to 8.
  // New entries are null, which reads as no RectTransform.
  if (index >= t.size()) t.resize(std::max<size_t>(index + 1, t.size() * 2), nullptr);
  t[index] = this;
  slot_ = index;
  ++ui_detail::treeVersion;
}

void RectTransform::onDisable() { unregister(); }

RectTransform::~RectTransform() { unregister(); }

void RectTransform::unregister() {
  ++ui_detail::treeVersion;
  if (slot_ == 0) return;
  auto& t = ui_detail::rectTable;
  // The entry is cleared only if it still points here, so a later owner of the same index keeps
  // its place.
  if (slot_ < t.size() && t[slot_] == this) t[slot_] = nullptr;
  // Zero marks the element as unlisted, so the destructor's call after onDisable leaves the table
  // alone.
  slot_ = 0;
}

}  // namespace platform
