#pragma once
// A sound emitter on a scene object: its clip (or none), looping, volume, pitch and how far it
// is positional, with play, stop, one-shots and play-at-a-point. Playback is tracked here on
// the main thread in real time (sounds do not freeze with the time scale), so isPlaying()
// answers the same with the device mixer, the recorder or no backend at all.
#include <array>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

namespace platform {

class AudioClip;
class AudioSystem;
template <class Service, class Member>
class EngineService;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;  // 0: heard alike everywhere; 1: from the object's position
  float minDistance = 1;
  float maxDistance = 500;
  bool loop = false;
  bool playOnAwake = true;  // plays the clip when enabled

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip);  // stops what the clip was playing

  void play();                                 // (re)starts the clip from its beginning
  void stop();                                 // stops the clip and this source's one-shots
  bool isPlaying() const { return playing_; }  // the clip; one-shots do not count
  float time() const { return playhead_; }     // seconds into the clip

  // Plays `clip` once over whatever this source plays, at volume × volumeScale.
  void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  // Plays `clip` once, fully positional, at `position`.
  static void playClipAtPoint(const std::shared_ptr<const AudioClip>& clip, const Vector3& position,
                              float volume = 1);

  void onEnable() override;
  void onDisable() override;

  // The AudioSystem's step: advances playback and sends moved or changed settings.
  void advance(float unscaledDt, AudioOutput* output);

 private:
  struct OneShot {
    VoiceHandle voice;
    float remaining = 0;
    float volumeScale = 1;
    VoiceSettings sent;
  };

  VoiceSettings settings(float volumeScale, bool loops) const;
  bool canPlay() const;
  bool busy() const;

  std::shared_ptr<const AudioClip> clip_;
  bool playing_ = false;
  float playhead_ = 0;
  VoiceHandle voice_;
  VoiceSettings sent_;
  std::array<OneShot, 8> oneShots_{};  // the newest replace the oldest when all are in use
  int nextOneShot_ = 0;
  int systemIndex_ = -1;
  friend class EngineService<AudioSystem, AudioSource>;
};

}  // namespace platform
