#pragma once
// A pressable element. A press is the primary pointer going down and then up inside this
// button while it is interactable, with nothing drawn on top of it taking the pointer (see
// UiSystem); a press runs onClick once. A button that is not interactable runs nothing and
// still blocks what lies below it.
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

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  SpritePtr pressedSprite;   // SpriteSwap: null keeps the image's own sprite
  SpritePtr disabledSprite;

  // Disabled when not interactable; Pressed while the pointer that went down on it is held
  // and still inside it; otherwise Normal.
  VisualState visualState() const;
  bool isPressed() const { return pressed_; }
  Color tint() const;  // the colour of the current state (white when Transition is not ColorTint)

  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);

  RectTransform& rectTransform();

  // Runs onClick as a press would, if this button is active, enabled and interactable; returns
  // whether it ran. For scripted input (the replay's `press NAME`) and tests.
  bool press();

  void onEnable() override;
  void onDisable() override;
  ~Button() override;

 private:
  friend class UiSystem;
  Ref<Graphic> target_;
  Ref<RectTransform> rect_;
  bool pressed_ = false;
};

}  // namespace platform
