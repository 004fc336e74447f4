#pragma once
// The audio device: SDL2 pulls interleaved stereo float samples from the engine's mixer on its
// own thread. With no device (or headless) nothing is opened and the game goes on silently.
//
// The mixer is connected through a plain function so that this file does not depend on how
// platform/audio is built: connect() takes anything with the shape of AudioMixer::mix(out,
// frames). The function runs on SDL's audio thread.
#include <functional>
#include <mutex>
#include <string>

namespace app {

class AudioOutput {
 public:
  using Mix = std::function<void(float* interleavedStereo, int frames)>;

  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device (48 kHz stereo float). False, with the reason, when there is none.
  bool open(std::string& error);
  void close();
  void connect(Mix mix);  // null disconnects (silence)
  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return sampleRate_; }

 private:
  static void callback(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  int sampleRate_ = 48000;
  std::mutex mutex_;
  Mix mix_;
};

}  // namespace app
