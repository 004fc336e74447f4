/*
 * Builds a clip whose channel count is 1 or 2, whose frequency is positive and whose samples fill
 * whole frames.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(frequency > 0 ? frequency : 48000) {
  // Drops a trailing partial frame: 5 stereo samples become 4. The clamped channel count is used,
  // so the divisor is never 0.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, std::vector<float> samples,
                                                   int channels, int frequency) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                           frequency);
}

}  // namespace platform
