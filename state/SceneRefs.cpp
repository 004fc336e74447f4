/*
 * Helpers that turn a missing object or audio source into a no-op, so callers need no null check
 * of their own.
 */
#include "state/SceneRefs.h"

#include "platform/audio/AudioSource.h"

namespace state {

void setActive(platform::GameObject* object, bool active) {
  if (object) object->setActive(active);
}

void playOneShotOn(const platform::Component& self,
                   const std::shared_ptr<const platform::AudioClip>& clip) {
  if (auto* source = self.getComponent<platform::AudioSource>()) source->playOneShot(clip);
}

}  // namespace state
