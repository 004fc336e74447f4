/*
 * Logs starts and stops as events and keeps a list of sounding voices, aged by frame time because
 * no samples are played. start() adds to both, update() changes a voice's settings, stop() logs
 * and removes it, and endFrame() removes voices that have run out without logging an event.
 */
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

VoiceHandle AudioRecorder::start(const std::shared_ptr<const AudioClip>& clip,
                                 const VoiceSettings& settings, VoiceKind kind,
                                 const AudioSource* source) {
  if (!clip) return {};
  const AudioEvent::Kind eventKind = kind == VoiceKind::Play      ? AudioEvent::Kind::Play
                                     : kind == VoiceKind::OneShot ? AudioEvent::Kind::OneShot
                                                                  : AudioEvent::Kind::AtPoint;
  std::string path = source ? source->gameObject().path() : std::string();
  events_.push_back({eventKind, clip->name(), path, settings.position, settings.volume,
                     settings.loop, Time::time});
  // Id 0 would read as no voice. Handles here differ only by generation; the slot stays 0.
  if (++nextId_ == 0) nextId_ = 1;
  const VoiceHandle handle{0, nextId_};
  // A 2 second clip at pitch 2 lasts 1 second; the floor avoids dividing by zero. Later pitch
  // changes do not alter the time left.
  const float pitch = std::max(settings.pitch, 0.01f);
  voices_.push_back(
      {handle, kind, clip->name(), std::move(path), settings, clip->length() / pitch});
  return handle;
}

void AudioRecorder::stop(VoiceHandle voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const Voice& v) { return v.handle == voice; });
  if (it == voices_.end()) return;
  // Logged before the erase, which invalidates the iterator, and with the voice's latest settings
  // rather than those it started with.
  events_.push_back({AudioEvent::Kind::Stop, it->clip, it->source, it->settings.position,
                     it->settings.volume, it->settings.loop, Time::time});
  voices_.erase(it);
}

void AudioRecorder::update(VoiceHandle voice, const VoiceSettings& settings) {
  for (Voice& v : voices_)
    if (v.handle == voice) v.settings = settings;
}

void AudioRecorder::setListener(const Vector3& position, const Quaternion&) {
  listenerPosition_ = position;
}

void AudioRecorder::endFrame(float unscaledDt) {
  for (Voice& v : voices_)
    if (!v.settings.loop) v.remaining -= unscaledDt;
  std::erase_if(voices_, [](const Voice& v) { return !v.settings.loop && v.remaining <= 0; });
}

int AudioRecorder::count(std::string_view clip, AudioEvent::Kind kind) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == kind && e.clip == clip;
  }));
}

// Searches from the newest event back. The pointer holds only until the event list changes.
const AudioEvent* AudioRecorder::last(std::string_view clip) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

// When several voices play the clip, the one started earliest is returned.
const AudioRecorder::Voice* AudioRecorder::sounding(std::string_view clip) const {
  for (const Voice& v : voices_)
    if (v.clip == clip) return &v;
  return nullptr;
}

}  // namespace platform
