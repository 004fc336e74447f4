/*
 * Builds the joystick's ring and knob and turns a held finger, or else the keys and the pad, into
 * axes once a frame. update() picks the source, stores the axes, places the knob and calls onMove.
 * The first frame without input goes through end(), which centres the knob and calls onMoveEnd.
 * moving_ guards that call, so disabling a joystick already at rest reports nothing.
 */
#include "packages/joystick/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace packages {
namespace {

using platform::Vector2;

// Longer than 1 is cut back to 1, keeping the direction.
Vector2 clampLength(Vector2 v) {
  const float length = glm::length(v);
  return length > 1 ? v / length : v;
}

// A white disc or ring of `size` pixels, its edges smoothed over one pixel: coverage of the
// band between the radii `inner` and `outer` (fractions of the half size).
platform::SpritePtr roundSprite(const char* name, int size, float inner, float outer, float alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float r = std::hypot(x + 0.5f - half, y + 0.5f - half);
      // For the ring, half is 64 and the hole's edge lies at 0.82 * 64 = 52.48, so a pixel at r =
      // 52 is covered 0.02 and one at 53 fully. With inner at 0, as for the knob, the pixels
      // nearest the centre are already 0.71 away and come out full.
      const float in = std::clamp(r - inner * half + 0.5f, 0.0f, 1.0f);
      const float out = std::clamp(outer * half - r + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(255 * alpha * std::min(in, out)));
    }
  }
  return platform::Sprite::make(name, size, size, std::move(rgba));
}

const platform::SpritePtr& ringSprite() {
  static const platform::SpritePtr ring = roundSprite("Joystick Ring", 128, 0.82f, 1.0f, 0.7f);
  return ring;
}

const platform::SpritePtr& knobSprite() {
  static const platform::SpritePtr knob = roundSprite("Joystick Knob", 64, 0.0f, 1.0f, 0.85f);
  return knob;
}

}  // namespace

OnScreenJoystick* OnScreenJoystick::create(platform::Scene& scene, platform::Transform* parent,
                                           std::string name, Vector2 anchor, Vector2 position,
                                           float size) {
  using namespace platform;
  GameObject* base = scene.createObject(std::move(name), parent);
  RectTransform::ensure(*base).anchorAt(anchor, position, {size, size});
  base->addComponent<Image>()->sprite = ringSprite();
  // The ring's button holds the finger that goes down on it, until that finger lifts.
  base->addComponent<Button>()->transition = Button::Transition::None;
  auto* stick = base->addComponent<OnScreenJoystick>();

  GameObject* knobObject = scene.createObject("Knob", &base->transform());
  RectTransform& knobRect = RectTransform::ensure(*knobObject);
  knobRect.anchorAt({0.5f, 0.5f}, {0, 0}, {size / 3, size / 3});
  Image* knobImage = knobObject->addComponent<Image>();
  knobImage->sprite = knobSprite();
  // Keeps the knob out of the hit test, so a press on it is left to the ring underneath.
  knobImage->raycastTarget = false;
  stick->knob = &knobRect;
  // For size 220 the knob's radius is 36.7 and its travel 73.3, which add up to the ring's radius
  // of 110.
  stick->knobTravel = size / 3;  // the knob's edge reaches the ring's
  return stick;
}

std::string_view OnScreenJoystick::name() const { return gameObject().name(); }

platform::Button* OnScreenJoystick::ring() {
  if (!ring_) ring_ = getComponent<platform::Button>();
  return ring_.get();
}

void OnScreenJoystick::update() {
  platform::Button* button = ring();
  const bool held = button && button->isHeld();
  // Cleared only when the ring is seen free, so a finger kept down through a disable has to lift
  // before it can drag.
  if (!held) ignoreHeld_ = false;
  Vector2 axes{0};
  dragged_ = held && !ignoreHeld_;
  if (dragged_)
    axes = fingerAxes(*button);
  else if (keysAndStick)
    axes = keyAndStickAxes();
  // A finger resting exactly at the centre still counts as a drag and reports (0, 0), whereas keys
  // and stick at zero end the move.
  if (!dragged_ && axes == Vector2{0}) {
    if (moving_) end();
    return;
  }
  // State is stored before the handler runs, so a handler that asks axes() or isMoving() gets this
  // frame's answer.
  axes_ = axes;
  moving_ = true;
  moveKnob(axes);
  if (onMove) onMove(axes);
}

void OnScreenJoystick::onDisable() {
  // The finger holding the ring now stays ignored if this comes back before it lifts.
  platform::Button* button = ring_.get();
  ignoreHeld_ = button && button->isHeld();
  if (moving_) end();
}

Vector2 OnScreenJoystick::fingerAxes(platform::Button& button) {
  platform::RectTransform& rect = button.rectTransform();
  const float travel = knobTravel * rect.pixelScale();
  // Written as a negated test so that a NaN travel is caught along with zero, before the division.
  if (!(travel > 0)) return Vector2{0};
  // Both sides are in screen pixels: a travel of 70 at a pixel scale of 2 is 140, so a finger 70
  // pixels to the right gives x = 0.5.
  return clampLength((button.heldAt() - rect.screenRect().center()) / travel);
}

Vector2 OnScreenJoystick::keyAndStickAxes() const {
  using platform::Input;
  using platform::Key;
  auto held = [](Key k) { return Input::keyHeld(k) ? 1.0f : 0.0f; };
  // Opposite keys cancel out. W with D gives (1, 1), which the final clamp shortens to about
  // (0.71, 0.71).
  Vector2 v{held(Key::D) - held(Key::A), held(Key::W) - held(Key::S)};
  const platform::InputState& in = Input::state();
  if (in.gamepadConnected) {
    // Pads report the stick's Y growing downwards.
    const Vector2 stick{in.padAxes[static_cast<size_t>(platform::GamepadAxis::LeftX)],
                        -in.padAxes[static_cast<size_t>(platform::GamepadAxis::LeftY)]};
    // The dead zone goes by the stick's whole deflection, not by each axis: (0.15, 0.15) has
    // length 0.21 and passes a zone of 0.2.
    if (glm::length(stick) >= stickDeadZone) v += stick;
  }
  return clampLength(v);
}

void OnScreenJoystick::moveKnob(Vector2 axes) {
  if (platform::RectTransform* k = knob.get()) k->anchoredPosition = axes * knobTravel;
}

void OnScreenJoystick::end() {
  // Reset before onMoveEnd is called, so a handler that disables the joystick does not set off a
  // second end.
  axes_ = Vector2{0};
  moving_ = false;
  dragged_ = false;
  moveKnob(axes_);
  if (onMoveEnd) onMoveEnd(axes_);
}

}  // namespace packages
