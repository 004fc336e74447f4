#include "platform/ui/UiSystem.h"

#include <algorithm>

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

// The hit test walks a copy of the canvases' trees: for every active object below a canvas,
// its transform, RectTransform, graphic and whether it has a button, with the active children
// of each object side by side. That spares the walk most of what it would read of the objects
// themselves. What the copy holds changes only through things that tell it (an element, graphic,
// button or canvas starting or stopping; see treeVersion) or that the walk checks as it goes:
// an object's children are compared with the copy's before any of them is visited, so an
// object moved, reordered or removed is noticed before its old place is read, and the copy is
// made again. Layout values, scales and raycastTarget flags are read live.
class TreeCopy {
 public:
  struct Node {
    const Transform* transform;
    RectTransform* rect;           // null: a group filling its parent
    const Graphic* graphic;        // its RectTransform's graphic
    const Node* kids;              // its active children's nodes, side by side
    const Transform* const* seen;  // its children as last seen, active or not
    uint32_t activeCount;
    uint32_t seenCount;
    uint32_t kidsAt, seenAt;  // where those two start, while the copy is being made
    bool button;              // its RectTransform has a button
  };
  struct Root {
    Canvas* canvas;
    uint32_t node;  // kNone while its object is inactive
  };
  static constexpr uint32_t kNone = ~0u;

  // Up to date for these canvases (in drawing order)?
  bool current(const std::vector<Canvas*>& canvases) const {
    if (version_ != ui_detail::treeVersion || roots_.size() != canvases.size()) return false;
    for (size_t i = 0; i < canvases.size(); ++i) {
      const Root& r = roots_[i];
      if (r.canvas != canvases[i]) return false;
      if ((r.node != kNone) != r.canvas->gameObject().activeInHierarchy()) return false;
    }
    return true;
  }

  void rebuild(const std::vector<Canvas*>& canvases) {
    version_ = ui_detail::treeVersion;
    nodes_.clear();
    seen_.clear();
    roots_.clear();
    for (Canvas* canvas : canvases) {
      const GameObject& root = canvas->gameObject();
      uint32_t node = kNone;
      if (root.activeInHierarchy()) {
        node = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
        fill(node, root);
      }
      roots_.push_back({canvas, node});
    }
    for (Node& n : nodes_) {  // the arrays have their final places now
      n.kids = nodes_.data() + n.kidsAt;
      n.seen = seen_.data() + n.seenAt;
    }
  }

  const std::vector<Root>& roots() const { return roots_; }
  const Node& node(uint32_t index) const { return nodes_[index]; }

  // Whether the object has the children the copy saw.
  static bool childrenUnchanged(const Node& n) {
    const auto& children = n.transform->children();
    if (children.size() != n.seenCount) return false;
    const Transform* const* live = children.data();
    for (uint32_t i = 0; i < n.seenCount; ++i)
      if (live[i] != n.seen[i]) return false;
    return true;
  }

  // Asks the memory early for what the walk will read of an element and its children. The
  // addresses come from the copy and may be old: a prefetch reads nothing.
  static void prefetch(const Node& n) {
    const char* t = reinterpret_cast<const char*>(n.transform);
    __builtin_prefetch(t);
    __builtin_prefetch(t + 64);
    if (n.rect) __builtin_prefetch(reinterpret_cast<const char*>(&n.rect->anchorMin) + 20);
    if (n.activeCount > 0) {  // the first child (a button's label)
      const Node& c = n.kids[0];
      __builtin_prefetch(c.transform);
      if (c.graphic) __builtin_prefetch(&c.graphic->raycastTarget);
    }
  }

  static bool takesPointer(const Node& n) {
    return n.button || (n.graphic && n.graphic->raycastTarget);
  }

 private:
  // Fills node `index` (already in place) for `object`, then its children's nodes.
  void fill(uint32_t index, const GameObject& object) {
    const Transform& t = object.transform();
    const auto& children = t.children();
    RectTransform* rect = ui_detail::rectOf(object);
    uint32_t activeCount = 0;
    for (const Transform* c : children) activeCount += c->gameObject().activeInHierarchy() ? 1 : 0;
    const uint32_t first = static_cast<uint32_t>(nodes_.size());
    nodes_.resize(nodes_.size() + activeCount);
    nodes_[index] = {&t,
                     rect,
                     rect ? rect->graphic() : nullptr,
                     nullptr,
                     nullptr,
                     activeCount,
                     static_cast<uint32_t>(children.size()),
                     first,
                     static_cast<uint32_t>(seen_.size()),
                     rect && rect->button()};
    seen_.insert(seen_.end(), children.begin(), children.end());
    uint32_t k = 0;
    for (const Transform* c : children)
      if (c->gameObject().activeInHierarchy()) fill(first + k++, c->gameObject());
  }

  uint64_t version_ = ~0ull;
  std::vector<Node> nodes_;
  std::vector<const Transform*> seen_;
  std::vector<Root> roots_;
};

TreeCopy& treeCopy() {
  static TreeCopy copy;
  return copy;
}

// What a walk returns, besides an element or null, when the copy turns out to be old: the walk
// stops there and the copy is made again.
char staleMark;
RectTransform* const kStale = reinterpret_cast<RectTransform*>(&staleMark);  // never read

// Whether any active child of `n` (whose children were checked) needs its parent's frame in a
// hit test: one that takes the pointer or has children of its own now (a button whose only
// child is its label does not). A child whose children changed is then checked in the walk
// below; one that has none left needs nothing.
bool childrenNeedFrame(const TreeCopy::Node& n) {
  const TreeCopy::Node* c = n.kids;
  for (uint32_t k = 0; k < n.activeCount; ++k)
    if (c[k].transform->childCount() > 0 || TreeCopy::takesPointer(c[k])) return true;
  return false;
}

// How many siblings ahead the walk asks for an element's memory.
constexpr uint32_t kAhead = 4;

// The top element under `p` among the descendants of `n` (whose children were checked), whose
// frame is `frame`, or kStale: children are drawn after their parent and later siblings after
// earlier ones, so the last child's subtree is tried first, then that child, then the one before.
RectTransform* topmostBelow(const TreeCopy::Node& n, const Frame& frame, Vector2 p) {
  const TreeCopy::Node* children = n.kids;
  for (uint32_t k = n.activeCount; k-- > 0;) {
    if (k >= kAhead) TreeCopy::prefetch(children[k - kAhead]);
    const TreeCopy::Node& c = children[k];
    if (!TreeCopy::childrenUnchanged(c)) return kStale;
    const Transform& t = *c.transform;
    const bool target = TreeCopy::takesPointer(c);    // a group has neither button nor graphic
    if (c.seenCount == 0 || !childrenNeedFrame(c)) {  // nothing below can be hit
      if (target && ui_detail::childContains(frame, t, *c.rect, p)) return c.rect;
      continue;
    }
    const Frame childFrame = ui_detail::childFrame(frame, t, c.rect);
    if (RectTransform* hit = topmostBelow(c, childFrame, p)) return hit;
    if (target && childFrame.contains(p)) return c.rect;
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
  TreeCopy& tree = treeCopy();
  if (!tree.current(canvases)) tree.rebuild(canvases);
  for (int attempt = 0;; ++attempt) {
    Hit hit;
    bool stale = false;
    const auto& roots = tree.roots();
    for (size_t i = roots.size(); i-- > 0;) {
      if (roots[i].node == TreeCopy::kNone) continue;
      const TreeCopy::Node& top = tree.node(roots[i].node);
      const Frame frame = ui_detail::canvasFrame(*roots[i].canvas, screen);
      RectTransform* found =
          TreeCopy::childrenUnchanged(top) ? topmostBelow(top, frame, p) : kStale;
      if (found == kStale) {
        stale = true;
        break;
      }
      if (!found && TreeCopy::takesPointer(top) && frame.contains(p)) found = top.rect;
      if (found) {
        hit = {found, &roots[i].canvas->gameObject()};
        break;
      }
    }
    // A copy made just now matches the objects (nothing else runs during a hit test).
    if (!stale || attempt > 0) return hit;
    tree.rebuild(canvases);
  }
}

// The nearest running button at or above the element, without leaving its canvas.
Button* handlerOf(const Hit& hit) {
  if (!hit.element) return nullptr;
  for (const Transform* t = &hit.element->transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (RectTransform* rect = ui_detail::rectOf(object); rect && rect->button())
      return rect->button();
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
    walkIn(child, ui_detail::childFrame(frame, child.transform(), ui_detail::rectOf(child)), canvas,
           f);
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

Button* UiSystem::pressedButton() const {
  for (const Finger& f : fingers_)
    if (Button* b = f.button.get(); b && b->holder_ == f.id) return b;
  return nullptr;
}

RectTransform* UiSystem::raycast(Vector2 screenPoint) { return hitTest(screenPoint).element; }

Button* UiSystem::buttonAt(Vector2 screenPoint) { return handlerOf(hitTest(screenPoint)); }

void UiSystem::afterInput() {
  const InputState& input = Input::state();
  if (fingers_.capacity() == 0) fingers_.reserve(InputState::kMaxTouches + 1);
  dropStale();
  if (input.mouseDown) fingerDown(kMouse, input.mousePosition);
  // A finger that went down this frame already has the pressed look; later frames follow it.
  if (input.mouseUp)
    fingerUp(kMouse, input.mousePosition, true);
  else if (!input.mouseDown)
    fingerMove(kMouse, input.mousePosition);
  // In the order they began, so that a finger id back in the frame it lifted (the ended touch
  // comes first) lets go before it goes down again.
  for (int i = 0; i < input.touchCount; ++i) {
    const Touch& t = input.touches[static_cast<size_t>(i)];
    if (t.began) fingerDown(t.id, t.position);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
      fingerUp(t.id, t.position, t.phase == TouchPhase::Ended);
    else if (!t.began)
      fingerMove(t.id, t.position);
  }
}

// A button that stopped running lets go by itself (Button::onDisable); one made not interactable
// or marked for removal while held lets go here.
void UiSystem::dropStale() {
  std::erase_if(fingers_, [](const Finger& f) {
    Button* b = f.button.get();
    if (!b || b->holder_ != f.id) return true;
    if (b->interactable && !b->destroyed()) return false;
    b->letGo();
    return true;
  });
}

void UiSystem::fingerDown(int id, Vector2 at) {
  fingerUp(id, at, false);  // a lift that never came: let go without a click
  Button* button = buttonAt(at);
  if (!button || !button->interactable || button->isHeld()) return;
  fingers_.push_back({id, button});
  button->hold(id, at);
}

void UiSystem::fingerMove(int id, Vector2 at) {
  for (const Finger& f : fingers_) {
    if (f.id != id) continue;
    Button* held = f.button.get();
    if (!held || held->holder_ != id) return;
    held->heldAt_ = at;
    // The pressed look lasts while the finger stays on the button.
    held->pressed_ = held->rectTransform().screenRect().contains(at);
    return;
  }
}

void UiSystem::fingerUp(int id, Vector2 at, bool lifted) {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  if (it == fingers_.end()) return;
  Button* button = it->button.get();
  const bool holds = button && button->holder_ == id;
  fingers_.erase(it);
  if (!holds) return;
  button->heldAt_ = at;
  button->letGo();
  if (!lifted || buttonAt(at) != button) return;
  if (!button->interactable || !button->isActiveAndEnabled() || button->destroyed()) return;
  ++pressCount_;
  button->onClick.invoke();
}

std::optional<Vector2> UiSystem::pressPoint(std::string_view name) {
  std::vector<VisibleButton> buttons;  // the hit test below reuses the walk's canvas list
  collectVisible(&buttons, nullptr);
  for (const VisibleButton& b : buttons) {
    if (!b.interactable || b.name != name) continue;
    const Vector2 centre = b.rect.center();
    if (buttonAt(centre) == b.button) return centre;
  }
  return std::nullopt;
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

void UiSystem::collectVisible(std::vector<VisibleButton>* buttons,
                              std::vector<VisibleText>* texts) {
  if (buttons) buttons->clear();
  if (texts) texts->clear();
  walkAll([&](const GameObject& object, RectTransform* rect, const Frame& frame, const Canvas&) {
    if (!rect) return;
    if (buttons && rect->button()) {
      Button* b = rect->button();
      buttons->push_back({b, object.name(), frame.toScreen(), b->interactable});
    }
    if (texts && rect->graphic() && rect->graphic()->kind() == Graphic::Kind::Text) {
      texts->push_back(
          {static_cast<const Text*>(rect->graphic()), object.name(), frame.toScreen()});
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
