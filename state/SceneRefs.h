#pragma once
// What the game's components share for their scene-set references: a missing optional reference
// skips its step, and an index outside an array reads as a missing element instead of a fault.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {
class AudioClip;
}  // namespace platform

namespace state {

// Activates or deactivates a scene object; a missing one skips the step.
void setActive(platform::GameObject* object, bool active);

// The element at `index`, or null when the index is outside the array.
inline platform::GameObject* element(const std::vector<platform::GameObject*>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

// A component of the active object carrying `tag` ("MainCamera", "controls"), or null.
template <class T>
T* componentOnTagged(std::string_view tag) {
  platform::GameObject* object = platform::GameObject::findWithTag(tag);
  return object ? object->getComponent<T>() : nullptr;
}

// To click: the button sound, one-shot on the component's own audio source.
void playOneShotOn(const platform::Component& self,
                   const std::shared_ptr<const platform::AudioClip>& clip);

}  // namespace state
