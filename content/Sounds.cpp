/*
 * Computes the effects sample by sample and wraps them, along with the two rendered tunes, in
 * audio clips. Each public function holds its clip in a function-local static, so the first call
 * pays for the synthesis and later calls return the same clip. The effect generators keep no state
 * between calls and seed any noise with a constant.
 */
#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/Music.h"
#include "content/Noise.h"
#include "platform/audio/AudioClip.h"

namespace content::sounds {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

// 1323 samples, rising from 1300 to nearly 2200 Hz. The phase is summed step by step because the
// pitch changes; taking it as hz × t would make the sweep end near 3100 Hz.
std::vector<float> clickSamples() {
  const int n = kRate * 60 / 1000;
  std::vector<float> s(static_cast<size_t>(n));
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 1300.0f + 900.0f * t / 0.06f;
    phase += kTwoPi * hz / kRate;
    // The second factor ramps up over the first 0.5 ms, and the decay leaves about 1.5 % at the
    // end.
    const float env = std::exp(-t * 70.0f) * std::min(1.0f, t * 2000.0f);
    s[static_cast<size_t>(i)] = 0.6f * env * std::sin(phase);
  }
  return s;
}

std::vector<float> transformationSamples() {
  const int n = kRate * 12 / 10;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise{0x2545F491u};
  // Inharmonic partials, as of struck metal, swept upward while the parts slide into place.
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  float phases[4] = {};
  float lowpass = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Climbs from 180 to about 680 Hz in 1.2 s, so the highest partial ends near 6.1 kHz, below
    // the 11 kHz this rate can carry.
    const float sweep = 180.0f * std::pow(2.0f, t * 1.6f);
    float v = 0;
    for (int k = 0; k < 4; ++k) {
      phases[k] += kTwoPi * sweep * ratios[k] / kRate;
      v += std::sin(phases[k]) / static_cast<float>(k + 1);
    }
    lowpass += 0.15f * (noise.next() - lowpass);
    const float env = std::min(1.0f, t * 40.0f) * std::exp(-t * 1.8f);
    // Ratchet clicks every 90 ms, the mechanism locking.
    const float ratchet = std::fmod(t, 0.09f) < 0.006f ? 0.8f : 0.0f;
    s[static_cast<size_t>(i)] = std::clamp(
        env * (0.35f * v + 0.25f * lowpass + 0.2f * ratchet * noise.next()), -1.0f, 1.0f);
  }
  return s;
}

// Two heavy steps in 0.8 s, the robot's stride, as a seamless loop: a low thump with a short
// metallic knock on each.
std::vector<float> footstepSamples() {
  const int n = kRate * 8 / 10;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise{0x9E3779B9u};
  float lowpass = 0;
  for (int i = 0; i < n; ++i) {
    // Time restarts every 0.4 s, which makes the two steps. By then the 55 Hz thump has run 22
    // whole cycles and faded below 0.1 %, so it joins the next one without a jump.
    const float t = std::fmod(static_cast<float>(i) / kRate, 0.4f);
    lowpass += 0.08f * (noise.next() - lowpass);
    const float thump = std::sin(kTwoPi * 55.0f * t) * std::exp(-t * 18.0f);
    const float knock = lowpass * std::exp(-t * 60.0f);
    s[static_cast<size_t>(i)] = std::clamp(0.8f * thump + 1.5f * knock, -1.0f, 1.0f);
  }
  return s;
}

}  // namespace

const Clip& footsteps() {
  static const Clip clip = platform::AudioClip::create("footsteps", footstepSamples(), 1, kRate);
  return clip;
}

const Clip& click() {
  static const Clip clip = platform::AudioClip::create("click", clickSamples(), 1, kRate);
  return clip;
}

const Clip& transformation() {
  static const Clip clip =
      platform::AudioClip::create("transformation", transformationSamples(), 1, kRate);
  return clip;
}

const Clip& menuMusic() {
  static const Clip clip =
      platform::AudioClip::create("music_menu", music::render(music::menuSong()), 1, music::kRate);
  return clip;
}

const Clip& playMusic() {
  static const Clip clip =
      platform::AudioClip::create("music_play", music::render(music::playSong()), 1, music::kRate);
  return clip;
}

}  // namespace content::sounds
