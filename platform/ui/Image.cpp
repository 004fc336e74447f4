/*
 * Chooses the sprite an image shows and works out the quad, picture coordinates and pie angles for
 * drawing it. shapeIn first fits the rectangle to the aspect of the sprite from drawSprite, then
 * cuts it by the fill amount, so a bar fills the fitted picture and not the empty margin.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/Button.h"

namespace platform {

void Image::setFillAmount(float amount) {
  // NaN fails both comparisons below and would be stored as it is.
  if (std::isnan(amount)) amount = 0;
  fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
}

const Sprite* Image::drawSprite() const {
  Button* button = drivingButton();
  if (button && button->transition == Button::Transition::SpriteSwap &&
      button->targetGraphic() == this && button->isActiveAndEnabled()) {
    switch (button->visualState()) {
      case Button::VisualState::Pressed:
        // A state without a sprite of its own falls through to the image's normal one.
        if (button->pressedSprite) return button->pressedSprite.get();
        break;
      case Button::VisualState::Disabled:
        if (button->disabledSprite) return button->disabledSprite.get();
        break;
      case Button::VisualState::Normal:
        break;
    }
  }
  return sprite.get();
}

Image::Shape Image::shapeIn(const ScreenRect& rect) const {
  Shape shape;
  ScreenRect r = rect;
  const Sprite* s = drawSprite();
  // The size checks keep the divisions below away from zero.
  if (preserveAspect && type != Type::Sliced && s && s->width > 0 && s->height > 0 && r.width > 0 &&
      r.height > 0) {
    float spriteAspect = static_cast<float>(s->width) / static_cast<float>(s->height);
    if (r.width / r.height > spriteAspect) {
      float w = r.height * spriteAspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      // A 64 x 32 sprite (aspect 2) in a 100 x 100 rectangle becomes 100 x 50, moved up by 25 to
      // stay centred.
      float h = r.width / spriteAspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  if (type == Type::Filled) {
    const float f = fillAmount_;
    switch (fillMethod) {
      case FillMethod::Horizontal:
        if (fillOrigin == Right) {
          // The origin moves before the width is cut, as it needs the full width. At f = 0.25 a
          // 200-wide bar from the right starts at 150, is 50 wide and shows u from 0.75 to 1.
          r.x += r.width * (1 - f);
          shape.uv.x = 1 - f;
        } else {
          shape.uv.z = f;
        }
        r.width *= f;
        break;
      case FillMethod::Vertical:
        if (fillOrigin == Top) {
          r.y += r.height * (1 - f);
          shape.uv.y = 1 - f;
        } else {
          shape.uv.w = f;
        }
        r.height *= f;
        break;
      case FillMethod::Radial360: {
        static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
        shape.radial = true;
        // Indexed by Origin360; a value out of range starts at the bottom.
        shape.radialStartDegrees = kStart[fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0];
        // A clockwise quarter from the top starts at 90 degrees and sweeps -90, ending at +X. The
        // rectangle stays whole.
        shape.radialSweepDegrees = 360 * f * (fillClockwise ? -1.0f : 1.0f);
        break;
      }
    }
  }
  shape.rect = r;
  return shape;
}

}  // namespace platform
