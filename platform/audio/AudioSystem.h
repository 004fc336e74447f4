#pragma once
// Once per frame, after the after-frame steps (the camera has moved): sends the listener's pose
// and every playing source's position and settings to the installed AudioOutput, advances
// playback, and lets the backend do its main-thread bookkeeping. The runtime adds it to the
// engine; sources join its list when they are enabled or start playing.
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace platform {

class AudioListener;
class AudioOutput;
class AudioSource;

class AudioSystem : public EngineService<AudioSystem, AudioSource> {
 public:
  static constexpr int kPriority = 200;

  void addListener(AudioListener* listener);
  void removeListener(AudioListener* listener);

  void afterFrame(float dt) override;

 protected:
  void joined() override { listenerSentTo_ = nullptr; }

 private:
  std::vector<AudioListener*> listeners_;
  AudioOutput* listenerSentTo_ = nullptr;  // the backend last told the listener's pose
  Vector3 listenerPosition_{0};
  Quaternion listenerRotation_{1, 0, 0, 0};
};

}  // namespace platform
