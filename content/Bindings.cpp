#include "content/Bindings.h"

#include <array>

namespace content {
namespace {

using platform::GamepadButton;
using platform::Key;
using platform::KeyBinding;
constexpr std::nullopt_t kNone = std::nullopt;

// Enter, Space and the pad's A press each screen's primary button. In the city's dialogs the
// pad's A and Enter are left alone: the development scene binds them to its "Menu Button",
// which is also the name of the dialogs' way back to the mission grid.
constexpr std::array kBindings{
    // The main menu and the robot selection.
    KeyBinding{Key::Enter, GamepadButton::A, "Play", "play (main menu, robot selection)"},
    KeyBinding{Key::Space, kNone, "Play", "play (main menu, robot selection)"},
    KeyBinding{Key::Enter, GamepadButton::A, "Unlock", "watch the video that unlocks the robot"},
    KeyBinding{Key::Space, kNone, "Unlock", "watch the video that unlocks the robot"},
    KeyBinding{Key::Left, GamepadButton::DpadLeft, "Previous", "the previous robot"},
    KeyBinding{Key::Right, GamepadButton::DpadRight, "Next", "the next robot"},
    // The mission grid and the level grids.
    KeyBinding{Key::Enter, GamepadButton::A, "Mission1", "open the first mission"},
    KeyBinding{Key::Space, kNone, "Mission1", "open the first mission"},
    KeyBinding{Key::Enter, GamepadButton::A, "Level1", "play the mission's first level"},
    KeyBinding{Key::Space, kNone, "Level1", "play the mission's first level"},
    // The city: the briefing, play and the dialogs.
    KeyBinding{Key::Enter, GamepadButton::A, "Start Button", "start the level"},
    KeyBinding{Key::Space, kNone, "Start Button", "start the level"},
    KeyBinding{Key::P, GamepadButton::Start, "Pause Button", "pause"},
    KeyBinding{Key::P, GamepadButton::Start, "Resume Button", "go on playing (paused)"},
    KeyBinding{Key::Space, GamepadButton::X, "Resume Button", "go on playing (paused)"},
    KeyBinding{Key::Space, GamepadButton::X, "Next Button", "the next level (mission complete)"},
    KeyBinding{Key::R, GamepadButton::Y, "Restart Button", "restart the level (dialogs)"},
    KeyBinding{Key::M, GamepadButton::Back, "Menu Button", "back to the mission grid (dialogs)"},
    KeyBinding{Key::F, GamepadButton::RightShoulder, "Fire", "fire the weapon while held"},
    KeyBinding{Key::Space, kNone, "Fire", "fire the weapon while held"},
    KeyBinding{Key::Q, GamepadButton::LeftShoulder, "Rocket", "fire a rocket"},
    KeyBinding{Key::G, kNone, "Weapon", "change the weapon"},
    KeyBinding{Key::Up, GamepadButton::DpadUp, "Fly Button", "take off"},
    KeyBinding{Key::Down, GamepadButton::DpadDown, "Land Button", "land"},
    KeyBinding{Key::Num1, kNone, "Form Robot", "change into the robot"},
    KeyBinding{Key::Num2, kNone, "Form Leopard", "change into the car"},
    KeyBinding{Key::Num3, kNone, "Form Bike", "change into the bike"},
    KeyBinding{Key::Num4, kNone, "Form Helicopter", "change into the helicopter"},
    KeyBinding{Key::Num5, kNone, "Form Plane", "change into the plane"},
};

}  // namespace

std::span<const platform::KeyBinding> keyBindings() { return kBindings; }

}  // namespace content
