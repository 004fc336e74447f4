#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {

using ui_detail::Frame;

// Reused by every pass (one thread), so a pass allocates nothing once it has room.
std::vector<Canvas*>& canvasesInOrder() {
  static std::vector<Canvas*> scratch;
  Canvas::collectInDrawingOrder(scratch);
  return scratch;
}

bool takesPointer(const RectTransform& rect) {
  if (rect.button()) return true;
  const Graphic* g = rect.graphic();
  return g && g->raycastTarget;
}

// Whether any child of `t` needs its parent's frame in a hit test: an active child that takes
// the pointer or has children of its own. A button whose only child is its label does not.
bool childrenNeedFrame(const Transform& t) {
  for (const Transform* c : t.children()) {
    const GameObject& child = c->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (c->childCount() > 0) return true;
    if (const RectTransform* rect = ui_detail::rectOf(child); rect && takesPointer(*rect)) return true;
  }
  return false;
}

// The top element under `p` among the descendants of `object`, whose frame is `frame`:
// children are drawn after their parent and later siblings after earlier ones, so the last
// child's subtree is tried first, then that child, then the one before.
RectTransform* topmostBelow(const GameObject& object, const Frame& frame, Vector2 p) {
  const auto& children = object.transform().children();
  for (size_t i = children.size(); i-- > 0;) {
    const Transform& t = *children[i];
    const GameObject& child = t.gameObject();
    if (!child.activeInHierarchy()) continue;
    RectTransform* rect = ui_detail::rectOf(child);
    const bool target = rect && takesPointer(*rect);
    if (t.childCount() == 0 || !childrenNeedFrame(t)) {  // nothing below can be hit
      if (target && ui_detail::childContains(frame, child, *rect, p)) return rect;
      continue;
    }
    const Frame childFrame = ui_detail::childFrame(frame, child, rect);
    if (RectTransform* hit = topmostBelow(child, childFrame, p)) return hit;
    if (target && childFrame.contains(p)) return rect;
  }
  return nullptr;
}

struct Hit {
  RectTransform* element = nullptr;
  const GameObject* canvasRoot = nullptr;
};

Hit hitTest(Vector2 p) {
  const Vector2 screen = Canvas::screenSize();
  const std::vector<Canvas*>& canvases = canvasesInOrder();
  for (size_t i = canvases.size(); i-- > 0;) {
    const GameObject& root = canvases[i]->gameObject();
    if (!root.activeInHierarchy()) continue;
    const Frame frame = ui_detail::canvasFrame(*canvases[i], screen);
    RectTransform* hit = topmostBelow(root, frame, p);
    if (!hit) {
      RectTransform* self = ui_detail::rectOf(root);
      if (self && takesPointer(*self) && frame.contains(p)) hit = self;
    }
    if (hit) return {hit, &root};
  }
  return {};
}

// The nearest running button at or above the element, without leaving its canvas.
Button* handlerOf(const Hit& hit) {
  if (!hit.element) return nullptr;
  for (const Transform* t = &hit.element->transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (RectTransform* rect = ui_detail::rectOf(object); rect && rect->button()) return rect->button();
    if (&object == hit.canvasRoot) break;
  }
  return nullptr;
}

// Calls f(object, rect or null, frame, canvas) for every active object of every active canvas,
// in drawing order.
template <class F>
void walkIn(const GameObject& object, const Frame& frame, const Canvas& canvas, F& f) {
  f(object, ui_detail::rectOf(object), frame, canvas);
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    const GameObject& child = children[i]->gameObject();
    if (!child.activeInHierarchy()) continue;
    walkIn(child, ui_detail::childFrame(frame, child, ui_detail::rectOf(child)), canvas, f);
  }
}

template <class F>
void walkAll(F&& f) {
  const Vector2 screen = Canvas::screenSize();
  for (Canvas* canvas : canvasesInOrder()) {
    const GameObject& root = canvas->gameObject();
    if (!root.activeInHierarchy()) continue;
    walkIn(root, ui_detail::canvasFrame(*canvas, screen), *canvas, f);
  }
}

}  // namespace

Button* UiSystem::pressedButton() const { return pressed_.get(); }

RectTransform* UiSystem::raycast(Vector2 screenPoint) { return hitTest(screenPoint).element; }

Button* UiSystem::buttonAt(Vector2 screenPoint) { return handlerOf(hitTest(screenPoint)); }

void UiSystem::afterInput() {
  const InputState& input = Input::state();
  if (input.pointerDown) {
    if (Button* old = pressed_.get()) old->pressed_ = false;
    pressed_ = nullptr;
    Button* button = buttonAt(input.pointerPosition);
    if (button && button->interactable) {
      pressed_ = button;
      button->pressed_ = true;
    }
  }
  if (input.pointerUp) {
    release(input.pointerPosition);
  } else if (Button* held = pressed_.get(); held && !input.pointerDown) {
    // The pressed look lasts while the pointer stays on the button.
    held->pressed_ = held->isActiveAndEnabled() &&
                     held->rectTransform().screenRect().contains(input.pointerPosition);
  }
}

void UiSystem::release(Vector2 point) {
  Button* button = pressed_.get();
  pressed_ = nullptr;
  if (!button) return;
  button->pressed_ = false;
  if (buttonAt(point) != button) return;
  if (!button->interactable || !button->isActiveAndEnabled() || button->destroyed()) return;
  ++pressCount_;
  button->onClick.invoke();
}

void UiSystem::collectDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  walkAll([&out](const GameObject&, RectTransform* rect, const Frame& frame, const Canvas& canvas) {
    if (!rect || !rect->graphic()) return;
    const Graphic* g = rect->graphic();
    UiDrawItem item;
    item.graphic = g;
    item.rect = frame.toScreen();
    item.pixelScale = frame.scale.y < 0 ? -frame.scale.y : frame.scale.y;
    item.color = g->drawColor();
    item.canvasSortOrder = canvas.sortOrder;
    if (g->kind() == Graphic::Kind::Image) {
      item.image = static_cast<const Image*>(g);
      item.sprite = item.image->drawSprite();
      item.shape = item.image->shapeIn(item.rect);
    } else {
      item.text = static_cast<const Text*>(g);
    }
    out.push_back(item);
  });
}

void UiSystem::collectVisible(std::vector<VisibleButton>* buttons, std::vector<VisibleText>* texts) {
  if (buttons) buttons->clear();
  if (texts) texts->clear();
  walkAll([&](const GameObject& object, RectTransform* rect, const Frame& frame, const Canvas&) {
    if (!rect) return;
    if (buttons && rect->button()) {
      Button* b = rect->button();
      buttons->push_back({b, object.name(), frame.toScreen(), b->interactable});
    }
    if (texts && rect->graphic() && rect->graphic()->kind() == Graphic::Kind::Text) {
      texts->push_back({static_cast<const Text*>(rect->graphic()), object.name(), frame.toScreen()});
    }
  });
}

Button* UiSystem::findButton(std::string_view name) {
  Button* top = nullptr;
  Button* topInteractable = nullptr;
  walkAll([&](const GameObject& object, RectTransform* rect, const Frame&, const Canvas&) {
    if (!rect || !rect->button() || object.name() != name) return;
    top = rect->button();
    if (top->interactable) topInteractable = top;
  });
  return topInteractable ? topInteractable : top;
}

}  // namespace platform
