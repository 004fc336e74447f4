/*
 * Ties a drawable element to its RectTransform and to the button that colours it. onEnable and
 * onDisable set and clear the rectangle's graphic link, and drawColor asks the driving button for
 * its tint at each call, so no colour has to be restored when the button's state changes.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace platform {

RectTransform& Graphic::rectTransform() {
  if (RectTransform* rect = rect_.get()) return *rect;
  RectTransform& rect = RectTransform::ensure(gameObject());
  rect_ = &rect;
  return rect;
}

Button* Graphic::drivingButton() const { return driver_.get(); }

Color Graphic::drawColor() const {
  Button* button = driver_.get();
  // driver_ stays set after the button is disabled, so the tint counts only while the button is
  // active and still names this graphic as its target.
  if (!button || button->targetGraphic() != this || !button->isActiveAndEnabled()) return color;
  Color t = button->tint();
  // Alpha is multiplied too: a half-transparent graphic under a disabled tint of alpha 0.5 draws
  // at 0.25.
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void Graphic::onEnable() {
  ++ui_detail::treeVersion;
  RectTransform& rect = rectTransform();
  rect.graphic_ = this;
  // A button added before its graphic picks the graphic up now.
  if (Button* button = rect.button_; button && !button->targetGraphic())
    button->setTargetGraphic(this);
}

Graphic::~Graphic() { ++ui_detail::treeVersion; }  // the hit test's copy may point here

void Graphic::onDisable() {
  ++ui_detail::treeVersion;
  // Clears the link only if it is still this graphic's own.
  if (RectTransform* rect = rect_.get(); rect && rect->graphic_ == this) rect->graphic_ = nullptr;
}

}  // namespace platform
