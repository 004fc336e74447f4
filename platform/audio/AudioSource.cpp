/*
 * Keeps each source's playback state on the main thread and mirrors it to the installed backend.
 * Starting the clip or a one-shot sends a settings snapshot, keeps the voice handle and joins the
 * audio system, whose frame step then calls advance() to move time on and resend settings that
 * changed. With no backend the handles stay empty, but the playing state and playhead run on just
 * the same.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

AudioSource::~AudioSource() { AudioSystem::instance().remove(this); }

VoiceSettings AudioSource::settings(float volumeScale, bool loops) const {
  VoiceSettings s;
  s.volume = volume * volumeScale;
  s.pitch = pitch;
  s.spatialBlend = spatialBlend;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.loop = loops;
  s.position = transform().position();
  return s;
}

bool AudioSource::canPlay() const {
  // An object being built or awakened may already ask for a sound.
  return enabled() && !destroyed() && gameObject().activeInHierarchy();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the clip it already has changes nothing, so a playing sound goes on from where it is.
  if (clip == clip_) return;
  if (playing_) {
    if (AudioOutput* output = AudioOutput::installed(); output && voice_) output->stop(voice_);
    voice_ = {};
    playing_ = false;
  }
  clip_ = std::move(clip);
  playhead_ = 0;
}

void AudioSource::play() {
  if (!clip_ || !canPlay()) return;
  AudioOutput* output = AudioOutput::installed();
  if (output && voice_) output->stop(voice_);
  voice_ = {};
  playing_ = true;
  playhead_ = 0;
  // advance() compares against this copy, so it must hold exactly what start() is given.
  sent_ = settings(1, loop);
  if (output) voice_ = output->start(clip_, sent_, VoiceKind::Play, this);
  AudioSystem::instance().add(this);
}

void AudioSource::stop() {
  AudioOutput* output = AudioOutput::installed();
  if (output && voice_) output->stop(voice_);
  voice_ = {};
  playing_ = false;
  playhead_ = 0;
  for (OneShot& shot : oneShots_) {
    if (output && shot.voice) output->stop(shot.voice);
    // An emptied slot has remaining 0, which advance() skips.
    shot = {};
  }
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip || !canPlay()) return;
  OneShot& shot = oneShots_[static_cast<size_t>(nextOneShot_)];
  // Slots are taken in turn and wrap: after slot 7, (7 + 1) % 8 gives 0, the slot filled longest
  // ago.
  nextOneShot_ = (nextOneShot_ + 1) % static_cast<int>(oneShots_.size());
  shot.volumeScale = volumeScale;
  shot.remaining = clip->length() / std::max(pitch, 0.01f);
  shot.sent = settings(volumeScale, false);
  shot.voice = {};
  if (AudioOutput* output = AudioOutput::installed())
    shot.voice = output->start(clip, shot.sent, VoiceKind::OneShot, this);
  AudioSystem::instance().add(this);
}

void AudioSource::playClipAtPoint(const std::shared_ptr<const AudioClip>& clip,
                                  const Vector3& position, float volume) {
  if (!clip) return;
  AudioOutput* output = AudioOutput::installed();
  if (!output) return;
  VoiceSettings s;
  s.volume = volume;
  // Pitch and distances keep their defaults. The voice handle is dropped, so this sound cannot be
  // moved or stopped from here.
  s.spatialBlend = 1;
  s.position = position;
  output->start(clip, s, VoiceKind::AtPoint, nullptr);
}

void AudioSource::onEnable() {
  AudioSystem::instance().add(this);
  if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
  stop();
  AudioSystem::instance().remove(this);
}

void AudioSource::advance(float dt, AudioOutput* output) {
  if (playing_) {
    // The floor of 0.01 keeps the playhead moving forward when pitch is zero or negative.
    playhead_ += dt * std::max(pitch, 0.01f);
    const float length = clip_ ? clip_->length() : 0.0f;
    if (playhead_ >= length) {
      // A looping 2 s clip at 1.9 s that advances 0.3 s reaches 2.2 and wraps to 0.2, keeping the
      // overshoot. A zero length ends playback even when looping, since fmod by zero gives NaN.
      if (loop && length > 0) {
        playhead_ = std::fmod(playhead_, length);
      } else {
        playing_ = false;  // the backend ends its voice by itself
        playhead_ = 0;
        voice_ = {};
      }
    }
    if (output && voice_) {
      const VoiceSettings now = settings(1, loop);
      if (!(now == sent_)) {
        output->update(voice_, now);
        sent_ = now;
      }
    }
  }
  for (OneShot& shot : oneShots_) {
    if (shot.remaining <= 0) continue;
    shot.remaining -= dt * std::max(pitch, 0.01f);
    if (shot.remaining <= 0) {
      shot = {};
      continue;
    }
    if (output && shot.voice) {
      const VoiceSettings now = settings(shot.volumeScale, false);
      if (!(now == shot.sent)) {
        output->update(shot.voice, now);
        shot.sent = now;
      }
    }
  }
}

}  // namespace platform
