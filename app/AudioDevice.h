#pragma once
// The audio device: SDL2 pulls interleaved stereo float samples from the engine's mixer on its
// own thread. With no device (or headless) nothing is opened and the game goes on silently.
//
// The engine's mixer (platform::AudioMixer::mix) is connected as a plain function, which runs
// on SDL's audio thread.
#include <functional>
#include <mutex>
#include <string>

namespace app {

class AudioDevice {
 public:
  using Mix = std::function<void(float* interleavedStereo, int frames)>;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default device (48 kHz stereo float). False, with the reason, when there is none.
  bool open(std::string& error);
  void close();
  void connect(Mix mix);  // null disconnects (silence)
  // Stops the device pulling samples (the program went to the background), or starts it again.
  void pause(bool paused);
  bool paused() const { return paused_; }
  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return sampleRate_; }

 private:
  static void callback(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  int sampleRate_ = 48000;
  bool paused_ = false;
  std::mutex mutex_;
  Mix mix_;
};

}  // namespace app
