/*
 * Turns key and pad button changes into touches in the input queue. key and padButton differ only
 * in the row field they compare; apply does the rest, and remembers per row where its finger went
 * down.
 */
#include "platform/ui/BoundKeyFingers.h"

#include "platform/ui/UiSystem.h"

namespace platform {

void BoundKeyFingers::setBindings(std::span<const KeyBinding> bindings) {
  bindings_.assign(bindings.begin(), bindings.end());
  // Index i of heldAt_ belongs to row i of bindings_, so the two are always resized together.
  heldAt_.assign(bindings_.size(), std::nullopt);
}

void BoundKeyFingers::key(Key key, bool down, InputQueue& queue) {
  apply([key](const KeyBinding& b) { return b.key == key; }, down, queue);
}

void BoundKeyFingers::padButton(GamepadButton button, bool down, InputQueue& queue) {
  apply([button](const KeyBinding& b) { return b.padButton == button; }, down, queue);
}

template <class Matches>
void BoundKeyFingers::apply(const Matches& matches, bool down, InputQueue& queue) {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (!matches(bindings_[i])) continue;
    // The id comes from the row, so the third row (i = 2) is always finger 102, and two rows
    // matched by one key get separate fingers.
    const int id = kFirstTouchId + static_cast<int>(i);
    std::optional<Vector2>& held = heldAt_[i];
    if (down && !held) {  // a key's repeats while held put no second finger down
      held = UiSystem::pressPoint(bindings_[i].button);
      // With no press point the row stays unheld, and the later key up has nothing to lift.
      if (held) queue.touchDown(id, *held);
    } else if (!down && held) {
      // Lifts at the stored point instead of asking pressPoint again, as the button may have moved
      // or gone since.
      queue.touchUp(id, *held);
      held.reset();
    }
  }
}

}  // namespace platform
