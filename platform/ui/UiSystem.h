#pragma once
// Pointer presses for the user interface, and what the renderer and the replay tools read.
//
// Each frame, after the input is taken (EngineSystem::afterInput), every finger that went down
// (each touch, and the mouse as one more pointer) is hit-tested against every active canvas in
// drawing order from the top: the first element under it that is a raycast-target Graphic or a
// Button takes it. The finger goes to the nearest Button at or above that element (within its
// canvas); if there is none, it is not interactable or another finger holds it already, the
// finger is blocked and holds nothing. A finger holds at most one button, from the frame it goes
// down until it lifts or is cancelled (see Button for the events). When it lifts over the button
// it holds, that button is clicked; a finger that slid onto another button clicks neither. A
// finger that goes down and up within one frame is a click too.
//
// The runtime adds one to every engine it starts (platform::Runtime::ui()).
//
// The static collectors walk the same canvases without any state and reuse the vectors they are
// given, so the renderer and the replay dump allocate nothing per frame once warmed up.
#include <optional>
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
  Image::Shape shape;              // images: the quad, its texture coordinates and the radial slice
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

  // A button held down by a finger right now (it may have moved off it), or null; the one
  // held longest if there are several.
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
  // The centre of the active, interactable button with this object name that a press at its
  // centre would reach (nothing drawn over it takes the pointer), for scripted and bound presses.
  static std::optional<Vector2> pressPoint(std::string_view name);

 private:
  static constexpr int kMouse = -1;  // the mouse's finger id
  struct Finger {
    int id = 0;
    Ref<Button> button;
  };

  void dropStale();
  void fingerDown(int id, Vector2 at);
  void fingerMove(int id, Vector2 at);
  void fingerUp(int id, Vector2 at, bool lifted);  // lifted: may click; cancelled: never

  std::vector<Finger> fingers_;  // the fingers holding a button, in the order they went down
  int pressCount_ = 0;
};

}  // namespace platform
