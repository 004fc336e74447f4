/*
 * Sends the listener's pose to the backend, then advances the member sources, then ends the
 * backend's frame, in that order. Sources advance even with no backend installed, so their
 * playback time keeps running.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

void AudioSystem::addListener(AudioListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void AudioSystem::removeListener(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioSystem::afterFrame(float) {
  AudioOutput* output = AudioOutput::installed();
  const float dt = Time::unscaledDeltaTime;
  if (output) {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    if (!listeners_.empty()) {
      // The listener added first wins; with none, the pose is the origin, unrotated.
      const Transform& t = listeners_.front()->transform();
      position = t.position();
      rotation = t.rotation();
    }
    // A newly installed backend has not been told the pose, so it is sent even when nothing moved.
    if (listenerSentTo_ != output || position != listenerPosition_ ||
        rotation != listenerRotation_) {
      output->setListener(position, rotation);
      listenerSentTo_ = output;
      listenerPosition_ = position;
      listenerRotation_ = rotation;
    }
  }
  const auto& sources = members();
  for (size_t i = 0; i < sources.size(); ++i) sources[i]->advance(dt, output);
  if (output) output->endFrame(dt);
}

}  // namespace platform
