#pragma once
// A sound as PCM samples: interleaved floats in -1..1, `channels` per frame (1 or 2), played
// at `frequency` frames per second. Content synthesises clips and shares them by shared_ptr.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
  static std::shared_ptr<const AudioClip> create(std::string name, std::vector<float> samples,
                                                 int channels = 1, int frequency = 48000);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int frames() const { return static_cast<int>(samples_.size()) / channels_; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
};

}  // namespace platform
