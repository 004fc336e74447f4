#pragma once
// Where the sounds of the audio sources go. Two backends sit behind this one interface: the
// AudioMixer, which the desktop front-end connects to the audio device, and the AudioRecorder,
// which writes down what was played for tests. Every call here comes from the main thread.
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace platform {

class AudioClip;
class AudioSource;

struct VoiceHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceHandle&) const = default;
};

struct VoiceSettings {
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;   // 0: plain stereo; 1: attenuated and panned from `position`
  float minDistance = 1;    // full volume inside this distance
  float maxDistance = 500;  // no further attenuation beyond this distance
  bool loop = false;
  Vector3 position{0};
  bool operator==(const VoiceSettings&) const = default;
};

enum class VoiceKind : uint8_t { Play, OneShot, AtPoint };

class AudioOutput {
 public:
  virtual ~AudioOutput();

  // `source` is the audio source playing it, nullptr for a clip played at a point.
  virtual VoiceHandle start(const std::shared_ptr<const AudioClip>& clip,
                            const VoiceSettings& settings, VoiceKind kind,
                            const AudioSource* source) = 0;
  virtual void stop(VoiceHandle voice) = 0;  // a finished or unknown voice is ignored
  virtual void update(VoiceHandle voice, const VoiceSettings& settings) = 0;
  virtual void setListener(const Vector3& position, const Quaternion& rotation) = 0;
  virtual void endFrame(float /*unscaledDt*/) {}  // once per frame, after the sources

  // The backend the audio sources use; none at first (sounds then go nowhere). Returns the
  // previous one. A backend uninstalls itself when destroyed.
  static AudioOutput* install(AudioOutput* output);
  static AudioOutput* installed();
};

}  // namespace platform
