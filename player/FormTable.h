#pragma once
// The player's forms: which slot of the controller's `players` each form name takes, and what a
// change into the form shows (panel, touch overlay, camera, joystick). The controller's changes
// and flight read it; the flight flags of each slot's mover are set through it.
#include <array>
#include <string_view>

namespace player {

enum class CameraAnchor { RobotAnchor, FormItself };  // playercams element 0, or the form object

struct FormEntry {
  std::string_view name;  // the first name of the slot; slot 1 answers to three
  int panel;              // playercanvas element shown at the end of a change, -1 none
  CameraAnchor anchor;
  float cameraDistance;
  float cameraHeight;
  bool joystickShown;   // at the end of a change
  float joystickSpeed;  // vertical speed after a change from another form (0: not set)
  float raise;          // height above the saved position at the end of a change from another form
};

inline constexpr int kRobotSlot = 0;
inline constexpr int kGroundSlot = 1;
inline constexpr int kBikeSlot = 2;
inline constexpr int kHelicopterSlot = 3;
inline constexpr int kPlaneSlot = 4;
inline constexpr int kFormSlots = 5;

inline constexpr std::array<FormEntry, kFormSlots> kFormTable{{
    // The robot's view: low and far behind, so the street ahead and a band of sky are in view and
    // the robot stands about a fifth of the screen high, below the middle.
    {"robot", -1, CameraAnchor::RobotAnchor, 20, 4.25f, true, 10, 2},
    {"leopard", 0, CameraAnchor::FormItself, 9.37f, 3.7f, false, 0, 0},
    {"bike", 1, CameraAnchor::FormItself, 9, 4, false, 0, 0},
    {"helicopter", -1, CameraAnchor::FormItself, 45.34f, 10.34f, true, 30, 24},
    {"plane", -1, CameraAnchor::FormItself, 15, 5, true, 50, 34},
}};

// The change view while a change plays: playercams element 1.
inline constexpr float kChangeViewDistance = 13;
inline constexpr float kChangeViewHeight = 4;
// Effects stand this high above the saved position: a change from the robot, any other change.
inline constexpr float kEffectRaiseFromRobot = 8;
inline constexpr float kEffectRaiseOther = 2;

// The slot of a form name, -1 for a name that is none of the seven.
constexpr int slotOf(std::string_view name) {
  if (name == "robot") return kRobotSlot;
  if (name == "car" || name == "truck" || name == "leopard") return kGroundSlot;
  if (name == "bike") return kBikeSlot;
  if (name == "helicopter") return kHelicopterSlot;
  if (name == "plane") return kPlaneSlot;
  return -1;
}

// The class-wide flags of the flight mover of a slot; a slot outside 0..4 has none.
void setFlightFlags(int slot, bool forward, bool climb);
void clearClimbFlag(int slot);
void clearForwardFlag(int slot);
void clearAllFlightFlags();

}  // namespace player
