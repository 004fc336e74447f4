#pragma once
// The headless audio backend: writes down every sound started and stopped (clip, the playing
// object's path, position, volume, loop flag, game time) and keeps the voices still sounding
// with their latest settings, so tests can check what a player would have heard.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

struct AudioEvent {
  enum class Kind { Play, OneShot, AtPoint, Stop };
  Kind kind;
  std::string clip;
  std::string source;  // path of the playing object; empty for a clip played at a point
  Vector3 position;
  float volume;
  bool loop;
  double time;  // game time
};

class AudioRecorder : public AudioOutput {
 public:
  struct Voice {
    VoiceHandle handle;
    VoiceKind kind;
    std::string clip;
    std::string source;
    VoiceSettings settings;
    float remaining;  // seconds left of a voice that does not loop
  };

  VoiceHandle start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                    VoiceKind kind, const AudioSource* source) override;
  void stop(VoiceHandle voice) override;
  void update(VoiceHandle voice, const VoiceSettings& settings) override;
  void setListener(const Vector3& position, const Quaternion& rotation) override;
  void endFrame(float unscaledDt) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  int count(std::string_view clip, AudioEvent::Kind kind) const;
  const AudioEvent* last(std::string_view clip) const;  // latest event of that clip
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* sounding(std::string_view clip) const;  // a voice of that clip still sounding
  const Vector3& listenerPosition() const { return listenerPosition_; }
  void clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
  std::vector<Voice> voices_;
  uint32_t nextId_ = 0;
  Vector3 listenerPosition_{0};
};

}  // namespace platform
