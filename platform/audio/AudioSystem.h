#pragma once
// Once per frame, after the after-frame steps (the camera has moved): sends the listener's pose
// and every playing source's position and settings to the installed AudioOutput, advances
// playback, and lets the backend do its main-thread bookkeeping. It joins the current engine
// when the first audio component is enabled and leaves it when the engine ends.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace platform {

class AudioListener;
class AudioOutput;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 200;
  static AudioSystem& instance();

  void attach();  // joins the current engine if not yet
  void add(AudioSource* source);
  void remove(AudioSource* source);
  void addListener(AudioListener* listener);
  void removeListener(AudioListener* listener);
  void reserve(std::size_t sources) { sources_.reserve(sources); }

  void afterFrame(float dt) override;
  void sceneUnloading(Scene& scene) override;

 private:
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  Engine* engine_ = nullptr;
  AudioOutput* listenerSentTo_ = nullptr;  // the backend last told the listener's pose
  Vector3 listenerPosition_{0};
  Quaternion listenerRotation_{1, 0, 0, 0};
};

}  // namespace platform
