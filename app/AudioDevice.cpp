/*
 * Plays sound through SDL's default output. SDL calls callback() on its own audio thread, while
 * other threads open, pause and connect; the mutex guards the mix function they share, and silence
 * plays until one is connected.
 */
#include "app/AudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace app {

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(std::string& error) {
  close();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to what the device takes; we always mix stereo float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  sampleRate_ = have.freq;
  // SDL opens a device paused, so this starts it, unless pause(true) was called earlier: paused_
  // outlasts a closed device.
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return true;
}

void AudioDevice::close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioDevice::pause(bool paused) {
  paused_ = paused;
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::connect(Mix mix) {
  std::lock_guard lock(mutex_);
  mix_ = std::move(mix);
}

void AudioDevice::callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<AudioDevice*>(self);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  std::lock_guard lock(out->mutex_);
  // One stereo frame is two 4-byte floats, so 8192 bytes make 1024 frames.
  if (out->mix_)
    out->mix_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace app
