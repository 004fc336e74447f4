/*
 * Keeps a button's hold state and turns it into events and looks. A finger comes in through hold
 * and leaves through letGo, and visualState and tint derive the looks from the flags on demand.
 * The tie to the graphic has two ends, target_ here and driver_ in the graphic, which
 * setTargetGraphic keeps in step. While enabled, the button is also listed in its RectTransform.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace platform {

Button::VisualState Button::visualState() const {
  // Disabled wins over Pressed, even while a finger is still on the button.
  if (!interactable) return VisualState::Disabled;
  return pressed_ ? VisualState::Pressed : VisualState::Normal;
}

Color Button::tint() const {
  if (transition != Transition::ColorTint) return Color::white();
  switch (visualState()) {
    case VisualState::Pressed:
      return pressedColor;
    case VisualState::Disabled:
      return disabledColor;
    case VisualState::Normal:
      break;
  }
  return normalColor;
}

Graphic* Button::targetGraphic() const { return target_.get(); }

void Button::setTargetGraphic(Graphic* graphic) {
  // The old graphic is released only if this button still drives it; another button may have
  // claimed it since.
  if (Graphic* old = target_.get(); old && old != graphic && old->driver_.get() == this)
    old->driver_ = nullptr;
  target_ = graphic;
  if (graphic) graphic->driver_ = this;
}

RectTransform& Button::rectTransform() {
  if (RectTransform* rect = rect_.get()) return *rect;
  RectTransform& rect = RectTransform::ensure(gameObject());
  rect_ = &rect;
  return rect;
}

bool Button::press() {
  if (!interactable || !isActiveAndEnabled() || destroyed()) return false;
  if (!isHeld()) {  // a finger holding it now gets its own release
    onPress.invoke();
    onRelease.invoke();
  }
  onClick.invoke();
  return true;
}

void Button::hold(int finger, Vector2 at) {
  holder_ = finger;
  heldAt_ = at;
  pressed_ = true;
  onPress.invoke();
}

void Button::letGo() {
  if (!isHeld()) return;
  // The state is cleared before onRelease runs, so a handler sees the button as not held, and a
  // nested letGo returns at once instead of firing twice.
  holder_ = kNoHolder;
  pressed_ = false;
  onRelease.invoke();
}

void Button::onEnable() {
  ++ui_detail::treeVersion;
  RectTransform& rect = rectTransform();
  rect.button_ = this;
  // A target set earlier is claimed again; otherwise the object's own graphic is taken. If there
  // is none yet, Graphic::onEnable makes the link later.
  if (Graphic* target = target_.get())
    target->driver_ = this;
  else
    setTargetGraphic(getComponent<Graphic>());
}

Button::~Button() { ++ui_detail::treeVersion; }  // the hit test's copy may point here

void Button::onDisable() {
  ++ui_detail::treeVersion;
  // Hiding or disabling a held button still gives its listeners the onRelease that pairs with
  // onPress.
  letGo();
  pressed_ = false;
  if (RectTransform* rect = rect_.get(); rect && rect->button_ == this) rect->button_ = nullptr;
}

}  // namespace platform
