/*
 * Stores new text and bumps the version only when the bytes differ.
 */
#include "platform/ui/Text.h"

namespace platform {

void Text::setText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++version_;
}

}  // namespace platform
