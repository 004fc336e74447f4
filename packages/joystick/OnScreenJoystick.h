#pragma once
// The on-screen joystick: a base ring on the interface and a knob inside it. A finger (or the
// mouse) that goes down on the ring owns the joystick until it lifts, wherever it goes meanwhile;
// other fingers stay free for the buttons beside it. The knob follows the finger within
// `knobTravel` of the ring's centre, and the axes are the knob's offset over that travel: -1..1
// each, right and up positive, never longer than 1 together. While no finger owns it, W/A/S/D
// and the gamepad's left stick drive it the same way, knob included, as long as it is visible.
//
// Events: onMove with the axes every frame of a drag (or while a key or the stick is held), and
// onMoveEnd with (0, 0) once when that stops, also when the joystick is hidden or disabled
// mid-drag. A finger that owned it when it was disabled stays ignored until it lifts.
//
//   OnScreenJoystick* stick = OnScreenJoystick::create(scene, &hud->transform(), "Move Joystick",
//                                                      {0, 0}, {60, 60}, 220);
//   stick->onMove = [player](Vector2 axes) { player->steer(axes); };
//   stick->onMoveEnd = [player](Vector2) { player->stop(); };
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class RectTransform;
class Scene;
class Transform;
}  // namespace platform

namespace packages {

class OnScreenJoystick : public platform::Component {
 public:
  using MoveHandler = std::function<void(platform::Vector2 axes)>;

  float knobTravel = 70;       // canvas units from the centre to full axis
  float stickDeadZone = 0.2f;  // left-stick deflection read as none (pads rest slightly off)
  bool keysAndStick = true;    // W/A/S/D and the left stick drive it while no finger does
  platform::Ref<platform::RectTransform> knob;  // moved with the axes; create() sets it

  MoveHandler onMove;     // every frame of a drag, with the axes
  MoveHandler onMoveEnd;  // once when a drag ends, with (0, 0)

  std::string_view name() const;  // its object's name, for the game's handlers and scripts
  platform::Vector2 axes() const { return axes_; }
  bool isMoving() const { return moving_; }
  bool isDragged() const { return dragged_; }  // a finger (or the mouse) owns it

  // A joystick of `size` × `size` canvas units on the canvas element `parent`: the ring anchored
  // (with its pivot) at `anchor` of the parent, `position` off it, and a knob of a third of its
  // size. Both are drawn as images of the ring and knob sprites.
  static OnScreenJoystick* create(platform::Scene& scene, platform::Transform* parent,
                                  std::string name, platform::Vector2 anchor,
                                  platform::Vector2 position, float size);

  void update() override;
  void onDisable() override;

 private:
  platform::Button* ring();
  platform::Vector2 fingerAxes(platform::Button& ring);
  platform::Vector2 keyAndStickAxes() const;
  void moveKnob(platform::Vector2 axes);
  void end();

  platform::Ref<platform::Button> ring_;
  platform::Vector2 axes_{0};
  bool moving_ = false;
  bool dragged_ = false;
  bool ignoreHeld_ = false;  // the finger that held it when it was disabled
};

}  // namespace packages
