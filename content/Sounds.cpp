#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content::sounds {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

// A fixed noise source, so every run makes the same samples.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

float noteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

std::vector<float> clickSamples() {
  const int n = kRate * 60 / 1000;
  std::vector<float> s(static_cast<size_t>(n));
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 1300.0f + 900.0f * t / 0.06f;
    phase += kTwoPi * hz / kRate;
    const float env = std::exp(-t * 70.0f) * std::min(1.0f, t * 2000.0f);
    s[static_cast<size_t>(i)] = 0.6f * env * std::sin(phase);
  }
  return s;
}

std::vector<float> transformationSamples() {
  const int n = kRate * 12 / 10;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise;
  // Inharmonic partials, as of struck metal, swept upward while the parts slide into place.
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  float phases[4] = {};
  float lowpass = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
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

std::vector<float> musicSamples() {
  constexpr float kBeat = 0.5f;  // 120 beats a minute
  constexpr int kBeats = 8;
  const int n = static_cast<int>(kRate * kBeat * kBeats);
  std::vector<float> s(static_cast<size_t>(n), 0.0f);
  Noise noise;

  // Bass roots per beat (A minor: A, A, F, F, G, G, E, E) two octaves down, and an arpeggio.
  const int bass[kBeats] = {-24, -24, -28, -28, -26, -26, -29, -29};
  const int arp[4] = {0, 3, 7, 12};  // minor triad and octave above the root

  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const int beat = std::min(kBeats - 1, static_cast<int>(t / kBeat));
    const float inBeat = t - static_cast<float>(beat) * kBeat;
    float v = 0;

    // Kick on every beat: a falling sine.
    const float kickHz = 50.0f + 90.0f * std::exp(-inBeat * 30.0f);
    v += 0.55f * std::exp(-inBeat * 9.0f) * std::sin(kTwoPi * kickHz * inBeat);

    // Hat on the off-beat.
    const float offBeat = inBeat - kBeat * 0.5f;
    if (offBeat >= 0) v += 0.10f * std::exp(-offBeat * 60.0f) * noise.next();

    // Detuned saw bass, plucked per beat.
    const float bassHz = noteHz(bass[beat]);
    const float saw1 = 2.0f * std::fmod(t * bassHz, 1.0f) - 1.0f;
    const float saw2 = 2.0f * std::fmod(t * bassHz * 1.006f, 1.0f) - 1.0f;
    v += 0.16f * (saw1 + saw2) * (0.55f + 0.45f * std::exp(-inBeat * 6.0f));

    // Square arpeggio in eighths over the bass root.
    const float eighth = kBeat * 0.5f;
    const int step = static_cast<int>(t / eighth);
    const float inStep = t - static_cast<float>(step) * eighth;
    const float arpHz = noteHz(bass[beat] + 24 + arp[step % 4]);
    const float square = std::fmod(t * arpHz, 1.0f) < 0.5f ? 1.0f : -1.0f;
    v += 0.07f * square * std::exp(-inStep * 10.0f);

    s[static_cast<size_t>(i)] = v;
  }
  // Fade the seam a few milliseconds each side so the loop does not click.
  const int seam = kRate / 200;
  for (int i = 0; i < seam; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(seam);
    s[static_cast<size_t>(i)] *= g;
    s[static_cast<size_t>(n - 1 - i)] *= g;
  }
  float peak = 1e-3f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  for (float& x : s) x *= 0.45f / peak;
  return s;
}

}  // namespace

const Clip& click() {
  static const Clip clip = platform::AudioClip::create("click", clickSamples(), 1, kRate);
  return clip;
}

const Clip& transformation() {
  static const Clip clip =
      platform::AudioClip::create("transformation", transformationSamples(), 1, kRate);
  return clip;
}

const Clip& playMusic() {
  static const Clip clip = platform::AudioClip::create("music_play", musicSamples(), 1, kRate);
  return clip;
}

}  // namespace content::sounds
