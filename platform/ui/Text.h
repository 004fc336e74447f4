#pragma once
// A line or block of text (UTF-8, Chinese included). The desktop renderer draws it with SDL2_ttf
// in the game's font: fontSize is in canvas units (times RectTransform::pixelScale() for
// pixels), placed by `alignment` inside the element's rectangle, wrapped at the rectangle's
// width when `wrap` is on (otherwise one line per '\n', overflowing sideways). With `bestFit`
// the renderer picks the largest size from bestFitMinSize to bestFitMaxSize that fits.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Text : public Graphic {
 public:
  // Texts let presses through unless asked (raycastTarget = true): a label on a button, or a
  // caption over a picture, should not stop the press meant for what lies below it.
  Text() : Graphic(Kind::Text) { raycastTarget = false; }

  float fontSize = 28;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bestFit = false;
  float bestFitMinSize = 10;
  float bestFitMaxSize = 40;
  float lineSpacing = 1;  // times the font's line height

  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  // Changes whenever the content changes, so the renderer can keep a rasterised copy.
  uint32_t version() const { return version_; }

 private:
  std::string text_;
  uint32_t version_ = 0;
};

}  // namespace platform
