#pragma once
// What the front-end screens share about their mission and level buttons: a Button on the root,
// the lock overlay as its first child, a highlight animation on the level grids.
namespace platform {
class GameObject;
}  // namespace platform

namespace frontend {

// Opens a mission or level button: makes it interactable and hides its lock overlay.
void openButton(platform::GameObject* root);

// Enables or disables the highlight animation of a level button.
void setHighlight(platform::GameObject* root, bool on);

}  // namespace frontend
