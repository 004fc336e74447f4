#pragma once
// Mixes the playing voices into interleaved stereo floats for the audio device. The main thread
// starts, changes and stops voices through a lock-free command queue; the device's callback
// thread calls mix(), which neither locks nor allocates. The voice pool is fixed: a start with
// every voice busy is dropped.
#include <array>
#include <atomic>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/CommandRing.h"

namespace platform {

class AudioMixer : public AudioOutput {
 public:
  static constexpr int kVoices = 64;

  explicit AudioMixer(int sampleRate = 48000);
  ~AudioMixer() override;

  int sampleRate() const { return sampleRate_; }
  void setMasterVolume(float volume);

  // Main thread.
  VoiceHandle start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                    VoiceKind kind, const AudioSource* source) override;
  void stop(VoiceHandle voice) override;
  void update(VoiceHandle voice, const VoiceSettings& settings) override;
  void setListener(const Vector3& position, const Quaternion& rotation) override;
  void endFrame(float unscaledDt) override;
  int busyVoices() const;  // started and not yet known to have ended
  int droppedVoices() const { return dropped_; }

  // Audio thread: writes `frames` stereo frames (2 × frames floats) to `out`.
  void mix(float* out, int frames);

 private:
  struct Command {
    enum Type : uint8_t { Start, Stop, Update, Listener, Master } type = Start;
    uint16_t slot = 0;
    uint32_t generation = 0;
    const AudioClip* clip = nullptr;
    VoiceSettings settings;
    Quaternion rotation{1, 0, 0, 0};
  };
  struct Slot {                             // main thread's view
    std::shared_ptr<const AudioClip> clip;  // kept alive here until the voice has ended
    uint32_t generation = 0;
    bool busy = false;
    bool stopPending = false;
  };
  struct Voice {  // audio thread's view
    const AudioClip* clip = nullptr;
    double cursor = 0;  // in the clip's frames
    VoiceSettings settings;
    uint32_t generation = 0;
    bool active = false;
  };

  void collect();
  void apply(const Command& command);
  void mixVoice(Voice& voice, int slot, float* out, int frames);
  bool owns(VoiceHandle voice) const;

  const int sampleRate_;
  CommandRing<Command, 4096> commands_;
  std::array<Slot, kVoices> slots_{};
  int dropped_ = 0;
  // Audio thread only.
  std::array<Voice, kVoices> voices_{};
  Vector3 listenerPosition_{0};
  Quaternion listenerRotation_{1, 0, 0, 0};
  float master_ = 1;
  // Written by the audio thread when a voice ends: the generation that ended.
  std::array<std::atomic<uint32_t>, kVoices> ended_{};
};

}  // namespace platform
