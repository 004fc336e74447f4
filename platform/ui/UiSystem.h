#pragma once
// Pointer presses for the user interface, and what the renderer and the replay tools read.
//
// Each frame, after the input is taken (EngineSystem::afterInput), the primary pointer of
// Input::state() is hit-tested against every active canvas in drawing order from the top: the
// first element under the pointer that is a raycast-target Graphic or a Button takes it. The
// press goes to the nearest Button at or above that element (within its canvas); if there is
// none, or it is not interactable, the pointer is blocked and nothing is pressed. When the
// pointer goes up over the same button it went down on, and that button is still interactable,
// its onClick runs once. A pointer that goes down and up within one frame is a press too.
//
//   platform::UiSystem ui;
//   engine.addSystem(&ui, platform::UiSystem::kPriority);
//
// The static collectors walk the same canvases without any state and reuse the vectors they are
// given, so the renderer and the replay dump allocate nothing per frame once warmed up.
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Button;
class Canvas;
class Graphic;
class RectTransform;
class Text;

// One thing to draw, in drawing order (the renderer draws them first to last).
struct UiDrawItem {
  const Graphic* graphic = nullptr;  // kind() tells which one of the two below is set
  const Image* image = nullptr;
  const Text* text = nullptr;
  ScreenRect rect;       // the element's rectangle in screen pixels, origin bottom left
  float pixelScale = 1;  // screen pixels per canvas unit here (font sizes, sprite borders)
  Color color;           // graphic colour times its button's tint
  const Sprite* sprite = nullptr;  // images: the sprite to draw (null: a plain rectangle)
  Image::Shape shape;    // images: the quad, its texture coordinates and the radial slice
  int canvasSortOrder = 0;
};

// A button on screen, for the replay's `press NAME` and the dump.
struct VisibleButton {
  Button* button = nullptr;
  std::string_view name;  // its object's name
  ScreenRect rect;
  bool interactable = false;
};

// A text on screen, for the dump.
struct VisibleText {
  const Text* text = nullptr;
  std::string_view name;  // its object's name
  ScreenRect rect;
};

class UiSystem : public EngineSystem {
 public:
  static constexpr int kPriority = -100;  // before the other systems of the input phase

  void afterInput() override;

  // The button held down by the pointer right now (it may have moved off it), or null.
  Button* pressedButton() const;
  // Presses completed since this system was made; for tools and tests.
  int pressCount() const { return pressCount_; }

  // The top element under a screen point that takes the pointer, or null (the on-screen
  // joystick and the game ask this to tell a press on the interface from one on the world).
  static RectTransform* raycast(Vector2 screenPoint);
  // The button a press at this point would go to (whether interactable or not), or null.
  static Button* buttonAt(Vector2 screenPoint);

  // Every graphic of every active canvas, in drawing order. Clears `out` first.
  static void collectDrawList(std::vector<UiDrawItem>& out);
  // Active buttons (interactable or not; see the flag) and texts, in drawing order. Either list
  // may be null. Clears the lists given.
  static void collectVisible(std::vector<VisibleButton>* buttons, std::vector<VisibleText>* texts);
  // The active button with this object name, for scripted presses: the top one that is
  // interactable, else the top one; null if there is none.
  static Button* findButton(std::string_view name);

 private:
  void release(Vector2 point);

  Ref<Button> pressed_;
  int pressCount_ = 0;
};

}  // namespace platform
