#include "app/Monkey.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

using platform::GamepadButton;
using platform::Key;

// Keys the game binds or reads, and a few it does not.
constexpr std::array kKeys = {Key::W,    Key::A,    Key::S,    Key::D,     Key::Q,     Key::F,
                              Key::G,    Key::P,    Key::R,    Key::M,     Key::Space, Key::Enter,
                              Key::Up,   Key::Down, Key::Left, Key::Right, Key::Num1,  Key::Num2,
                              Key::Num3, Key::Num4, Key::Num5, Key::Tab,   Key::Z};
constexpr std::array kPadButtons = {GamepadButton::A,
                                    GamepadButton::B,
                                    GamepadButton::X,
                                    GamepadButton::Y,
                                    GamepadButton::Back,
                                    GamepadButton::Start,
                                    GamepadButton::LeftShoulder,
                                    GamepadButton::RightShoulder,
                                    GamepadButton::DpadUp,
                                    GamepadButton::DpadDown,
                                    GamepadButton::DpadLeft,
                                    GamepadButton::DpadRight};

constexpr int kFingerBase = 2000;  // touch ids of the monkey's fingers

bool inside(const platform::ScreenRect& r, platform::Vector2 p) {
  return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax();
}

InputEvent touch(InputEvent::Kind kind, int id, platform::Vector2 at) {
  InputEvent e = InputEvent::pointer(kind, at.x, at.y);
  e.id = id;
  return e;
}

}  // namespace

Monkey::Monkey(uint64_t seed) : random_(seed) {}

bool Monkey::excluded(const std::string& name) { return name == "Exit"; }

// Ranges come from the generator's raw bits by our own mapping, not the library's
// distributions, so a seed makes the same run whatever the standard library.
int Monkey::between(int low, int high) {
  const auto span = static_cast<uint64_t>(high - low) + 1;
  return low + static_cast<int>(random_() % span);
}

float Monkey::fraction(float low, float high) {
  const float unit = static_cast<float>(random_() >> 40) / static_cast<float>(1u << 24);
  return low + (high - low) * unit;
}

void Monkey::release(int frame, std::vector<InputEvent>& out) {
  auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                   [frame](const Pending& p) { return p.at > frame; });
  for (auto it = due; it != pending_.end(); ++it) out.push_back(it->event);
  pending_.erase(due, pending_.end());
}

void Monkey::act(int frame, const std::vector<Target>& all, int width, int height,
                 std::vector<InputEvent>& out) {
  // The second halves of earlier actions, in the order they were planned.
  release(frame, out);

  if (frame < nextAction_) return;
  nextAction_ = frame + between(3, 12);

  std::vector<Target> buttons;
  avoid_.clear();
  for (const Target& t : all) {
    if (excluded(t.name))
      avoid_.push_back(t.rect);
    else
      buttons.push_back(t);
  }

  const int roll = between(0, 99);
  if (roll < 70 && !buttons.empty()) {
    pressButton(frame, buttons);
  } else if (roll < 80) {
    tap(frame, width, height);
  } else if (roll < 86) {
    drag(frame, width, height);
  } else if (roll < 93) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = kKeys[static_cast<size_t>(between(0, static_cast<int>(kKeys.size()) - 1))];
    out.push_back(e);
    e.kind = InputEvent::Kind::KeyUp;
    later(frame + between(1, 30), e);
  } else if (roll < 97) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadDown;
    e.button =
        kPadButtons[static_cast<size_t>(between(0, static_cast<int>(kPadButtons.size()) - 1))];
    out.push_back(e);
    e.kind = InputEvent::Kind::PadUp;
    later(frame + between(1, 30), e);
  } else {
    InputEvent e;
    e.kind = InputEvent::Kind::BackDown;
    out.push_back(e);
    e.kind = InputEvent::Kind::BackUp;
    later(frame + 1, e);
  }
  // What was planned for this very frame goes out now, after the action's first half.
  release(frame, out);
}

void Monkey::pressButton(int frame, const std::vector<Target>& buttons) {
  // The largest button weighs as much as three others.
  const auto area = [](const platform::ScreenRect& r) { return r.width * r.height; };
  int primary = 0;
  for (size_t i = 1; i < buttons.size(); ++i)
    if (area(buttons[i].rect) > area(buttons[static_cast<size_t>(primary)].rect))
      primary = static_cast<int>(i);
  // Picks 0 and 1 are the primary one, 2.. each button in order, the primary one among them.
  const int pick = between(0, static_cast<int>(buttons.size()) + 1);
  const platform::ScreenRect& r = buttons[static_cast<size_t>(pick < 2 ? primary : pick - 2)].rect;
  // Somewhere in the middle half of the button, as a thumb lands.
  const platform::Vector2 at{r.x + r.width * fraction(0.25f, 0.75f),
                             r.y + r.height * fraction(0.25f, 0.75f)};
  const int id = kFingerBase + (nextFinger_++ % 8);
  later(frame, touch(InputEvent::Kind::TouchDown, id, at));
  // Most presses are taps; some hold on, as the fire buttons want.
  const int held = between(0, 9) < 7 ? 1 : between(2, 60);
  later(frame + held, touch(InputEvent::Kind::TouchUp, id, at));
}

platform::Vector2 Monkey::freePoint(int width, int height) {
  for (int tries = 0; tries < 64; ++tries) {
    const platform::Vector2 p{fraction(0, static_cast<float>(width - 1)),
                              fraction(0, static_cast<float>(height - 1))};
    if (std::none_of(avoid_.begin(), avoid_.end(),
                     [p](const platform::ScreenRect& r) { return inside(r, p); }))
      return p;
  }
  return {-1, -1};  // off screen: better nothing than the host's exit
}

void Monkey::tap(int frame, int width, int height) {
  const platform::Vector2 at = freePoint(width, height);
  later(frame, InputEvent::pointer(InputEvent::Kind::PointerDown, at.x, at.y));
  later(frame + 1, InputEvent::pointer(InputEvent::Kind::PointerUp, at.x, at.y));
}

void Monkey::drag(int frame, int width, int height) {
  const int id = kFingerBase + (nextFinger_++ % 8);
  const platform::Vector2 at = freePoint(width, height);
  later(frame, touch(InputEvent::Kind::TouchDown, id, at));
  const platform::Vector2 to = freePoint(width, height);
  const int steps = between(3, 40);
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    const platform::Vector2 p = at + (to - at) * f;
    later(frame + i, touch(InputEvent::Kind::TouchMove, id, p));
  }
  later(frame + steps + 1, touch(InputEvent::Kind::TouchUp, id, to));
}

std::string Monkey::watch(const Watch& seen) {
  frozenFor_ = seen.frozen && !seen.anyButton ? frozenFor_ + seen.dt : 0;
  loadingFor_ = seen.loading ? loadingFor_ + seen.dt : 0;
  if (frozenFor_ > kStuckSeconds)
    return "stuck: the game has been frozen (time scale 0) for 60 s with no button to press";
  if (loadingFor_ > kStuckSeconds) return "stuck: a background load has not completed in 60 s";
  return {};
}

}  // namespace app
