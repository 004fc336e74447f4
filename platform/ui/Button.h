#pragma once
// A pressable element. A finger (or the mouse) that goes down on it while it is interactable,
// with nothing drawn on top of it taking the pointer, holds it (see UiSystem): onPress runs, and
// onRelease runs once when that finger lifts anywhere, is cancelled, or the button stops while
// held (hidden, disabled, removed, made not interactable). Lifted over this button, the finger
// also clicks it: onClick runs once after onRelease. A button that is not interactable runs
// nothing and still blocks what lies below it. One finger at a time holds a button.
//
// Looks: the target graphic (by default the Graphic on this object) shows the visual state,
// either as a colour tint multiplied into its colour or by swapping the Image's sprite.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class RectTransform;

class Button : public Component {
 public:
  enum class Transition : uint8_t { None, ColorTint, SpriteSwap };
  enum class VisualState : uint8_t { Normal, Pressed, Disabled };

  bool interactable = true;
  UiEvent onClick;
  UiEvent onPress;    // held from now on (fire starts here)
  UiEvent onRelease;  // held no more, whatever the reason (fire stops here)

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  SpritePtr pressedSprite;  // SpriteSwap: null keeps the image's own sprite
  SpritePtr disabledSprite;

  // Disabled when not interactable; Pressed while held and the holding finger is inside it;
  // otherwise Normal.
  VisualState visualState() const;
  bool isPressed() const { return pressed_; }
  bool isHeld() const { return holder_ != kNoHolder; }
  Vector2 heldAt() const { return heldAt_; }  // where the holding finger is now, screen pixels
  Color tint() const;  // the colour of the current state (white when Transition is not ColorTint)

  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);

  RectTransform& rectTransform();

  // Runs onPress, onRelease and onClick as a tap would (onClick alone while a finger holds it),
  // if this button is active, enabled and interactable; returns whether it ran. For scripted
  // input and tests.
  bool press();

  void onEnable() override;
  void onDisable() override;
  ~Button() override;

 private:
  friend class UiSystem;
  static constexpr int kNoHolder = -2;  // finger ids are the touches' and -1 for the mouse

  void hold(int finger, Vector2 at);
  void letGo();  // runs onRelease if held

  Ref<Graphic> target_;
  Ref<RectTransform> rect_;
  bool pressed_ = false;
  int holder_ = kNoHolder;
  Vector2 heldAt_{0};
};

}  // namespace platform
