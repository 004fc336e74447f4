/*
 * Plays clips by resampling, panning and summing voices, with the state split between two threads.
 * The main thread owns the slots and queues commands; the audio thread applies them at the start
 * of mix() and owns the voices. When a voice ends, its generation goes into ended_, and collect()
 * on the main thread then frees the slot and drops the clip. A slot is reused only after that
 * report, so a voice's raw clip pointer stays valid while it is mixed.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace platform {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

AudioMixer::~AudioMixer() = default;

// Rejects handles of voices whose slot has been freed or reused, since a start gives the slot a
// new generation.
bool AudioMixer::owns(VoiceHandle voice) const {
  if (!voice || voice.slot >= static_cast<uint32_t>(kVoices)) return false;
  const Slot& slot = slots_[voice.slot];
  return slot.busy && slot.generation == voice.generation;
}

void AudioMixer::collect() {
  for (int i = 0; i < kVoices; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    if (!slot.busy) continue;
    // The acquire pairs with the release store made when a voice ends. The audio thread has
    // finished with the clip by then, so dropping the reference, and perhaps freeing the samples,
    // happens here and not in the callback.
    if (ended_[static_cast<size_t>(i)].load(std::memory_order_acquire) != slot.generation) continue;
    slot.busy = false;
    slot.stopPending = false;
    slot.clip.reset();
  }
}

VoiceHandle AudioMixer::start(const std::shared_ptr<const AudioClip>& clip,
                              const VoiceSettings& settings, VoiceKind, const AudioSource*) {
  if (!clip || clip->frames() == 0) return {};
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.busy; });
  if (free == slots_.end()) {
    collect();
    free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.busy; });
  }
  if (free == slots_.end()) {
    ++dropped_;
    return {};
  }
  const auto index = static_cast<uint16_t>(free - slots_.begin());
  // Generation 0 means no voice, so wrap-around skips it.
  if (++free->generation == 0) free->generation = 1;
  Command command;
  command.type = Command::Start;
  command.slot = index;
  command.generation = free->generation;
  command.clip = clip.get();
  command.settings = settings;
  // The slot becomes busy only once the command is queued; a full queue leaves it free. Until the
  // slot takes its own reference, the caller's keeps the clip alive.
  if (!commands_.push(command)) {
    ++dropped_;
    return {};
  }
  free->busy = true;
  free->clip = clip;
  return {index, free->generation};
}

void AudioMixer::stop(VoiceHandle voice) {
  if (!owns(voice)) return;
  Command command;
  command.type = Command::Stop;
  command.slot = static_cast<uint16_t>(voice.slot);
  command.generation = voice.generation;
  if (!commands_.push(command)) slots_[voice.slot].stopPending = true;  // retried next frame
}

void AudioMixer::update(VoiceHandle voice, const VoiceSettings& settings) {
  if (!owns(voice)) return;
  Command command;
  command.type = Command::Update;
  command.slot = static_cast<uint16_t>(voice.slot);
  command.generation = voice.generation;
  command.settings = settings;
  commands_.push(command);
}

void AudioMixer::setListener(const Vector3& position, const Quaternion& rotation) {
  Command command;
  command.type = Command::Listener;
  command.settings.position = position;
  command.rotation = rotation;
  commands_.push(command);
}

void AudioMixer::setMasterVolume(float volume) {
  Command command;
  command.type = Command::Master;
  command.settings.volume = volume;
  commands_.push(command);
}

void AudioMixer::endFrame(float) {
  for (int i = 0; i < kVoices; ++i) {
    Slot& slot = slots_[static_cast<size_t>(i)];
    if (slot.busy && slot.stopPending) {
      // Cleared first because stop() sets it again if the queue is still full.
      slot.stopPending = false;
      stop({static_cast<uint32_t>(i), slot.generation});
    }
  }
  collect();
}

int AudioMixer::busyVoices() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.busy; }));
}

// --- Audio thread ---------------------------------------------------------------------------

void AudioMixer::apply(const Command& c) {
  switch (c.type) {
    case Command::Start: {
      Voice& v = voices_[c.slot];
      v.clip = c.clip;
      v.cursor = 0;
      v.settings = c.settings;
      v.generation = c.generation;
      v.active = true;
      break;
    }
    case Command::Stop: {
      Voice& v = voices_[c.slot];
      // A voice that has already run out is left alone, so its end is not reported twice.
      if (v.active && v.generation == c.generation) {
        v.active = false;
        ended_[c.slot].store(v.generation, std::memory_order_release);
      }
      break;
    }
    case Command::Update: {
      Voice& v = voices_[c.slot];
      if (v.active && v.generation == c.generation) v.settings = c.settings;
      break;
    }
    case Command::Listener:
      listenerPosition_ = c.settings.position;
      listenerRotation_ = c.rotation;
      break;
    case Command::Master:
      master_ = std::max(c.settings.volume, 0.0f);
      break;
  }
}

void AudioMixer::mixVoice(Voice& v, int slot, float* out, int frames) {
  const VoiceSettings& s = v.settings;
  // Gains are taken once per callback: positions change at frame rate, not sample rate.
  float attenuation = 1, panLeft = 1, panRight = 1;
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend > 0) {
    const Vector3 local = glm::inverse(listenerRotation_) * (s.position - listenerPosition_);
    const float distance = glm::length(local);
    const float nearest = std::max(s.minDistance, 0.01f);
    // Inverse distance: with minDistance 1, a source 4 away gets 0.25 and one 0.5 away is clamped
    // to 1. The inner max keeps the clamp's bounds in order when maxDistance is below minDistance.
    attenuation = nearest / std::clamp(distance, nearest, std::max(s.maxDistance, nearest));
    const float pan = distance > 1e-4f ? std::clamp(local.x / distance, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: a pan of 0.6 gives left 0.4 and right 1.
    panLeft = 1 - std::max(pan, 0.0f);
    panRight = 1 + std::min(pan, 0.0f);
  }
  const float volume = std::max(s.volume, 0.0f) * master_;
  const float gainLeft = volume * ((1 - blend) + blend * attenuation * panLeft);
  const float gainRight = volume * ((1 - blend) + blend * attenuation * panRight);

  const AudioClip& clip = *v.clip;
  const float* data = clip.samples().data();
  const int channels = clip.channels();
  const int length = clip.frames();
  // Clip frames per output frame: a 24000 Hz clip in a 48000 Hz mix at pitch 1 steps by 0.5. The
  // pitch floor keeps the cursor moving forward.
  const double step =
      static_cast<double>(clip.frequency()) / sampleRate_ * std::max(s.pitch, 0.01f);
  for (int f = 0; f < frames; ++f) {
    const int i0 = static_cast<int>(v.cursor);
    const float t = static_cast<float>(v.cursor - i0);
    int i1 = i0 + 1;
    // The last frame blends towards the first in a loop; otherwise it holds.
    if (i1 >= length) i1 = s.loop ? 0 : i0;
    const float* a = data + static_cast<ptrdiff_t>(i0) * channels;
    const float* b = data + static_cast<ptrdiff_t>(i1) * channels;
    const float left = a[0] + (b[0] - a[0]) * t;
    const float right = channels == 2 ? a[1] + (b[1] - a[1]) * t : left;
    out[2 * f] += left * gainLeft;
    out[2 * f + 1] += right * gainRight;
    v.cursor += step;
    if (v.cursor >= length) {
      if (s.loop) {
        // A step can exceed a short clip's length, so subtracting the length once might not be
        // enough: length 4 and cursor 9.5 wrap to 1.5.
        v.cursor = std::fmod(v.cursor, static_cast<double>(length));
      } else {
        v.active = false;
        ended_[static_cast<size_t>(slot)].store(v.generation, std::memory_order_release);
        return;
      }
    }
  }
}

void AudioMixer::mix(float* out, int frames) {
  Command command;
  while (commands_.pop(command)) apply(command);
  // Voices add to the buffer, so it must start silent. A negative count would turn huge as size_t.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(frames, 0)));
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[static_cast<size_t>(i)];
    if (v.active) mixVoice(v, i, out, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
