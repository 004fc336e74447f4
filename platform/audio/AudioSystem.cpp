#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

AudioSystem& AudioSystem::instance() {
  static AudioSystem system;
  return system;
}

void AudioSystem::attach() {
  Engine* engine = Engine::current();
  if (engine && engine != engine_) {
    engine_ = engine;
    listenerSentTo_ = nullptr;
    engine->addSystem(this, kPriority);
  }
}

void AudioSystem::add(AudioSource* source) {
  attach();
  if (source->systemIndex_ >= 0) return;
  source->systemIndex_ = static_cast<int>(sources_.size());
  sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) {
  const int index = source->systemIndex_;
  if (index < 0) return;
  AudioSource* last = sources_.back();
  sources_[static_cast<size_t>(index)] = last;
  last->systemIndex_ = index;
  sources_.pop_back();
  source->systemIndex_ = -1;
}

void AudioSystem::addListener(AudioListener* listener) {
  attach();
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
      const Transform& t = listeners_.front()->transform();
      position = t.position();
      rotation = t.rotation();
    }
    if (listenerSentTo_ != output || position != listenerPosition_ || rotation != listenerRotation_) {
      output->setListener(position, rotation);
      listenerSentTo_ = output;
      listenerPosition_ = position;
      listenerRotation_ = rotation;
    }
  }
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(dt, output);
  if (output) output->endFrame(dt);
}

void AudioSystem::sceneUnloading(Scene& scene) {
  // Only an ending engine unloads the scene of objects kept across loads.
  if (engine_ && &scene == &engine_->persistentScene()) engine_ = nullptr;
}

}  // namespace platform
