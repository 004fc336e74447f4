#pragma once
// What the front-end screens share: the click, the mission and level buttons (a Button on the
// root, the lock overlay as its first child, a highlight animation on the level grids) and
// bounds-checked access to the scene's arrays, where a missing element skips its step.
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class AudioClip;
class Component;
class GameObject;
}  // namespace platform

namespace frontend {

// To click: the screen's button sound, one-shot on the screen's own audio source.
void click(const platform::Component& screen,
           const std::shared_ptr<const platform::AudioClip>& buttonSound);

// Activates or deactivates a scene object; a missing one skips the step.
void setActive(platform::GameObject* object, bool active);

// The element at `index`, or null when the index is outside the array.
inline platform::GameObject* element(const std::vector<platform::GameObject*>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

// Opens a mission or level button: makes it interactable and hides its lock overlay.
void openButton(platform::GameObject* root);

// Enables or disables the highlight animation of a level button.
void setHighlight(platform::GameObject* root, bool on);

}  // namespace frontend
