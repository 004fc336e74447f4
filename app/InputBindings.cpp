/*
 * Writes the binding table as Markdown, one row per binding, between fixed rows for the keys that
 * are not in the table.
 */
#include "app/InputBindings.h"

#include "app/InputEvent.h"

namespace app {

std::string listBindings(const InputBindings& bindings) {
  std::string out = "| Key | Gamepad | Presses | Does |\n|---|---|---|---|\n";
  out += "| Escape | | (back) | the device back key |\n";
  for (const platform::KeyBinding& b : bindings) {
    out += "| ";
    // A binding without a key or pad button leaves that cell empty, which keeps the four columns
    // aligned.
    if (b.key) out += keyName(*b.key);
    out += " | ";
    if (b.padButton) out += padButtonName(*b.padButton);
    out += " | ";
    out += b.button;
    out += " | ";
    out += b.description;
    out += " |\n";
  }
  out += "| F3 | | | frame-time overlay |\n| F11 | | | fullscreen |\n";
  return out;
}

}  // namespace app
