/*
 * Synthesises the four combat clips as mono samples. Each public function keeps its clip in a
 * local static, so its generator runs on the first call alone and later calls return the same
 * clip. The generators share no state, and those with noise start from a fixed seed.
 */
#include "content/weapons/CombatSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Noise.h"
#include "platform/audio/AudioClip.h"

namespace content::sounds {
namespace {

// Sets both the number of samples and the rate handed to the clip; the two must agree or pitch and
// length change.
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

std::vector<float> samples(float seconds) {
  // Starts silent, and a fraction of a sample is dropped: 0.5 s gives 11025. The length must not
  // be negative.
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate));
}

std::vector<float> explosionSamples() {
  std::vector<float> s = samples(1.2f);
  Noise noise{0x51ED2701u};
  float low = 0, lower = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The cutoff falls as the blast rolls away.
    const float cut = 0.35f * std::exp(-t * 2.5f) + 0.03f;
    // A one-pole low-pass: low moves a share cut towards each new noise value, so a smaller cut
    // sounds duller. cut goes from 0.38 to about 0.05 here. The second filter smooths low again
    // for the rumble.
    low += cut * (noise.next() - low);
    lower += 0.05f * (low - lower);
    // The pitch heard is the slope of the phase 70t - 30t², that is 70 - 60t Hz: 70 at the start,
    // 40 after half a second. It would reach zero near 1.17 s, when the decay has long silenced
    // it.
    const float thump = std::sin(kTwoPi * (70.0f - 30.0f * t) * t) * std::exp(-t * 6.0f);
    // The ramp reaches full level after 1/300 s, which avoids a click at the start.
    const float env = std::min(1.0f, t * 300.0f) * std::exp(-t * 2.8f);
    s[i] = std::clamp(env * (1.6f * low + 1.2f * lower) + 0.9f * thump, -1.0f, 1.0f);
  }
  return s;
}

std::vector<float> rocketSamples() {
  std::vector<float> s = samples(0.5f);
  Noise noise{0x1B873593u};
  float band = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Runs from 0.05 to 0.3 over the half second, letting more high noise through.
    const float cut = 0.05f + 0.5f * t;  // the hiss rises as the rocket leaves
    band += cut * (noise.next() - band);
    const float env = std::min(1.0f, t * 60.0f) * std::exp(-t * 4.0f);
    s[i] = std::clamp(1.4f * env * band, -1.0f, 1.0f);
  }
  return s;
}

std::vector<float> gunSamples() {
  std::vector<float> s = samples(0.08f);
  Noise noise{0xCC9E2D51u};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // No ramp here: the abrupt start is the crack of the shot. By 0.08 s the level is below 1%.
    const float env = std::exp(-t * 60.0f);
    s[i] =
        std::clamp(env * (0.7f * noise.next() + 0.5f * std::sin(kTwoPi * 140.0f * t)), -1.0f, 1.0f);
  }
  return s;
}

std::vector<float> hitSamples() {
  std::vector<float> s = samples(0.2f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float v = std::sin(kTwoPi * 620.0f * t) + 0.5f * std::sin(kTwoPi * 1710.0f * t);
    // Needs no clamp, as v stays within 1.5 and half of that is 0.75. The two pitches are no whole
    // multiple of each other, which gives the metallic ring.
    s[i] = 0.5f * v * std::exp(-t * 25.0f);
  }
  return s;
}

}  // namespace

const Clip& explosion() {
  static const Clip clip = platform::AudioClip::create("explosion", explosionSamples(), 1, kRate);
  return clip;
}

const Clip& rocketLaunch() {
  static const Clip clip = platform::AudioClip::create("rocket", rocketSamples(), 1, kRate);
  return clip;
}

const Clip& gunShot() {
  static const Clip clip = platform::AudioClip::create("gun", gunSamples(), 1, kRate);
  return clip;
}

const Clip& hit() {
  static const Clip clip = platform::AudioClip::create("hit", hitSamples(), 1, kRate);
  return clip;
}

}  // namespace content::sounds
