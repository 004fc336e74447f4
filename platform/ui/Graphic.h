#pragma once
// Base of everything a canvas draws (Text, Image): a colour and whether it takes pointer
// presses (images do by default, texts only when asked). A raycast-target graphic on top
// blocks the elements below it, even when it is transparent (that is how a full-screen blocker
// is made), unless a button at or above it takes the press. One Graphic per object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Button;
class RectTransform;

class Graphic : public Component {
 public:
  enum class Kind : uint8_t { Image, Text };

  Color color = Color::white();
  bool raycastTarget = true;

  Kind kind() const { return kind_; }
  RectTransform& rectTransform();

  // The colour to draw: `color` times the tint of the button that drives this graphic (its
  // normal, pressed or disabled colour), if any.
  Color drawColor() const;
  // The button whose looks this graphic shows, or null.
  Button* drivingButton() const;

  void onEnable() override;
  void onDisable() override;
  ~Graphic() override;

 protected:
  explicit Graphic(Kind kind) : kind_(kind) {}

 private:
  friend class Button;
  Kind kind_;
  Ref<Button> driver_;
  Ref<RectTransform> rect_;
};

}  // namespace platform
