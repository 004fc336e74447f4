#include "content/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Noise.h"

namespace content::music {
namespace {

constexpr float kTwoPi = 6.28318530718f;

float midiHz(int pitch) { return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f); }
float cents(float c) { return std::pow(2.0f, c / 1200.0f); }
// Multiplier that makes a value fall by 1/e in `seconds`, sample by sample.
float decayFor(float seconds) { return std::exp(-1.0f / (seconds * kRate)); }
// One-pole low-pass step size for a cutoff (close enough below a quarter of the rate).
float lowpassStep(float hz) { return std::min(1.0f, kTwoPi * hz / kRate); }

// Band-limited steps for the saw and pulse waves, so high notes do not alias at this low rate.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Osc {
  float phase = 0, step = 0;
  float saw() {
    const float v = 2 * phase - 1 - polyBlep(phase, step);
    advance();
    return v;
  }
  float pulse(float width) {
    float v = phase < width ? 1.0f : -1.0f;
    v += polyBlep(phase, step);
    float shifted = phase + 1 - width;
    if (shifted >= 1) shifted -= 1;
    v -= polyBlep(shifted, step);
    advance();
    return v;
  }
  float triangle() {
    const float v = 2 * std::fabs(2 * phase - 1) - 1;
    advance();
    return v;
  }
  void advance() {
    phase += step;
    if (phase >= 1) phase -= 1;
  }
};

struct Envelope {
  float attack;   // seconds of linear rise
  float decay;    // seconds for the fall towards the sustain level to go 1/e of the way
  float sustain;  // level held while the note is down
  float release;  // seconds of linear fall after the note ends
};

// A loop's sample buffer that notes are added to; indices past its end wrap to its start.
class Bus {
 public:
  explicit Bus(int frames) : s_(static_cast<size_t>(frames), 0.0f) {}
  int frames() const { return static_cast<int>(s_.size()); }
  std::vector<float>& samples() { return s_; }

  // Adds `sound(i)` shaped by the envelope from frame `start` for `gate` frames and the release.
  template <class Sound>
  void note(int start, int gate, const Envelope& e, float level, Sound sound) {
    const int attack = std::max(1, static_cast<int>(e.attack * kRate));
    const int release = std::max(1, static_cast<int>(e.release * kRate));
    const float fall = decayFor(e.decay);
    float held = 1;
    size_t at = static_cast<size_t>(start % frames());
    for (int i = 0; i < gate + release; ++i) {
      float env = i < attack ? static_cast<float>(i) / static_cast<float>(attack)
                             : e.sustain + (1 - e.sustain) * held;
      if (i >= attack) held *= fall;
      if (i >= gate) env *= 1 - static_cast<float>(i - gate) / static_cast<float>(release);
      s_[at] += level * env * sound(i);
      if (++at == s_.size()) at = 0;
    }
  }

 private:
  std::vector<float> s_;
};

void kick(Bus& bus, int start, float level) {
  float phase = 0, sweep = 1, amp = 1;
  const float sweepFall = decayFor(0.035f), ampFall = decayFor(0.11f);
  bus.note(start, static_cast<int>(0.32f * kRate), {0.001f, 1, 1, 0.02f}, level, [&](int) {
    phase += kTwoPi * (46.0f + 100.0f * sweep) / kRate;
    sweep *= sweepFall;
    amp *= ampFall;
    return std::sin(phase) * amp;
  });
}

void snare(Bus& bus, Noise& noise, int start, float level) {
  float low = 0, phase = 0, body = 1, tone = 1;
  const float bodyFall = decayFor(0.06f), toneFall = decayFor(0.03f);
  const float a = lowpassStep(1500);
  bus.note(start, static_cast<int>(0.2f * kRate), {0.001f, 1, 1, 0.02f}, level, [&](int) {
    const float n = noise.next();
    low += a * (n - low);
    phase += kTwoPi * 185.0f / kRate;
    const float v = (n - low) * body + 0.5f * std::sin(phase) * tone;
    body *= bodyFall;
    tone *= toneFall;
    return v;
  });
}

void hat(Bus& bus, Noise& noise, int start, float level) {
  float low = 0, amp = 1;
  const float fall = decayFor(0.014f), a = lowpassStep(6000);
  bus.note(start, static_cast<int>(0.05f * kRate), {0.0005f, 1, 1, 0.005f}, level, [&](int) {
    const float n = noise.next();
    low += a * (n - low);
    amp *= fall;
    return (n - low) * amp;
  });
}

// Two detuned saws through a low-pass whose cutoff falls after the pluck.
void bass(Bus& bus, const Note& n, int start, int gate, float level) {
  const float hz = midiHz(n.pitch);
  Osc a{0, hz / kRate}, b{0.5f, hz * cents(7) / kRate};
  float low = 0, sweep = 1;
  const float fall = decayFor(0.09f);
  bus.note(start, gate, {0.003f, 0.15f, 0.7f, 0.03f}, level * n.velocity, [&](int) {
    const float x = 0.5f * (a.saw() + b.saw());
    low += lowpassStep(220.0f + 1300.0f * sweep) * (x - low);
    sweep *= fall;
    return low;
  });
}

void chord(Bus& bus, const Note& n, int start, int gate, Chords sound, float level) {
  const float hz = midiHz(n.pitch);
  const bool pad = sound == Chords::Pad;
  const float detune = pad ? 10.0f : 8.0f;
  Osc a{0, hz * cents(-detune) / kRate}, b{0.3f, hz * cents(detune) / kRate};
  float low = 0;
  const float step = lowpassStep(pad ? 1000.0f : 2200.0f);
  const Envelope e = pad ? Envelope{0.35f, 1, 1, 0.45f} : Envelope{0.002f, 0.09f, 0.0f, 0.04f};
  bus.note(start, gate, e, level * n.velocity, [&](int) {
    low += step * (0.5f * (a.saw() + b.saw()) - low);
    return low;
  });
}

void lead(Bus& bus, const Note& n, int start, int gate, Lead sound, float level) {
  const float hz = midiHz(n.pitch);
  Osc osc{0, hz / kRate};
  if (sound == Lead::Bell) {
    bus.note(start, gate, {0.003f, 0.28f, 0.0f, 0.12f}, level * n.velocity,
             [&](int) { return osc.triangle(); });
    return;
  }
  // A pulse with a vibrato that sets in after the attack; the vibrato is worked out every
  // 32 frames, which is smooth at 5.5 Hz.
  float low = 0, wobble = 1;
  const float step = lowpassStep(3200);
  bus.note(start, gate, {0.005f, 0.2f, 0.7f, 0.05f}, level * n.velocity, [&](int i) {
    if (i % 32 == 0) {
      const float t = static_cast<float>(i) / kRate;
      const float depth = std::clamp((t - 0.12f) * 8.0f, 0.0f, 1.0f) * 0.009f;
      wobble = 1 + depth * std::sin(kTwoPi * 5.5f * t);
      osc.step = hz * wobble / kRate;
    }
    low += step * (osc.pulse(0.25f) - low);
    return low;
  });
}

// A feedback echo round the loop: what leaves the end returns at the start.
void echo(std::vector<float>& s, int delay, float feedback) {
  if (feedback <= 0 || delay <= 0) return;
  const std::vector<float> dry = s;
  const int n = static_cast<int>(s.size());
  for (int pass = 0; pass < 3; ++pass) {  // the wrapped part settles after a few rounds
    for (int i = 0; i < n; ++i) {
      const int from = i - delay < 0 ? i - delay + n : i - delay;
      s[static_cast<size_t>(i)] =
          dry[static_cast<size_t>(i)] + feedback * s[static_cast<size_t>(from)];
    }
  }
}

// Chord tones by bar, for the songs below.
struct Bar {
  int root;      // the bass note
  int tones[3];  // the chord's voicing, lowest first
};

}  // namespace

std::vector<float> render(const Song& song) {
  const double stepFrames = kRate * 60.0 / song.bpm / 4.0;
  const auto frameOf = [stepFrames](int step) {
    return static_cast<int>(std::lround(static_cast<double>(step) * stepFrames));
  };
  Bus mix(frameOf(song.steps));
  Bus leadBus(mix.frames());
  Noise noise{0x9E3779B9u};

  for (int step = 0; step < song.steps; ++step) {
    const auto hit = [step](std::string_view pattern) -> float {
      if (pattern.empty()) return 0;
      const char c = pattern[static_cast<size_t>(step) % pattern.size()];
      return c == 'X' ? 1.0f : c == 'x' ? 0.6f : 0.0f;
    };
    const int at = frameOf(step);
    if (const float v = hit(song.kick)) kick(mix, at, 0.9f * v * song.drumLevel);
    if (const float v = hit(song.snare)) snare(mix, noise, at, 0.45f * v * song.drumLevel);
    if (const float v = hit(song.hat)) hat(mix, noise, at, 0.22f * v * song.drumLevel);
  }
  const auto gateOf = [&](const Note& n) { return frameOf(n.step + n.length) - frameOf(n.step); };
  for (const Note& n : song.bass) bass(mix, n, frameOf(n.step), gateOf(n), 0.5f * song.bassLevel);
  for (const Note& n : song.chords)
    chord(mix, n, frameOf(n.step), gateOf(n), song.chordSound, 0.16f * song.chordLevel);
  for (const Note& n : song.lead)
    lead(leadBus, n, frameOf(n.step), gateOf(n), song.leadSound, 0.3f * song.leadLevel);
  echo(leadBus.samples(), frameOf(3), song.echo);

  std::vector<float> out = std::move(mix.samples());
  const std::vector<float>& melody = leadBus.samples();
  float loudest = 1e-6f;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] += melody[i];
    loudest = std::max(loudest, std::fabs(out[i]));
  }
  const float gain = song.peak / loudest;
  for (float& x : out) x *= gain;
  return out;
}

namespace {

// Four bars of bass, chords and arpeggio notes made from a chord progression.
void addBars(Song& song, const Bar (&bars)[4], bool menu) {
  for (int bar = 0; bar < 4; ++bar) {
    const Bar& b = bars[bar];
    const int s = bar * 16;
    if (menu) {
      // Long bass notes, the chord held through the bar, a plucked arpeggio in eighths.
      song.bass.push_back({s, 8, b.root});
      song.bass.push_back({s + 8, 6, b.root, 0.8f});
      for (int t : b.tones) song.chords.push_back({s, 16, t});
      const int shape[8] = {0, 1, 2, 3, 2, 1, 2, 1};
      for (int k = 0; k < 8; ++k) {
        const int i = shape[k];
        const int pitch = i == 3 ? b.tones[0] + 24 : b.tones[i] + 12;
        song.lead.push_back({s + 2 * k, 2, pitch, k % 2 == 0 ? 1.0f : 0.65f});
      }
    } else {
      // Eighth-note bass with octave jumps, and chord stabs on the off-beats.
      const int octave[8] = {0, 0, 12, 0, 0, 0, 12, 0};
      for (int k = 0; k < 8; ++k)
        song.bass.push_back({s + 2 * k, 1, b.root + octave[k], k % 2 == 0 ? 1.0f : 0.8f});
      for (int k : {2, 6, 10, 14})
        for (int t : b.tones) song.chords.push_back({s + k, 1, t});
    }
  }
}

}  // namespace

const Song& menuSong() {
  static const Song song = [] {
    Song s;
    s.kick = "X.........x.....";
    s.snare = "........X.......";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.leadSound = Lead::Bell;
    s.chordSound = Chords::Pad;
    s.drumLevel = 0.55f;
    s.bassLevel = 0.8f;
    s.chordLevel = 1.3f;
    s.leadLevel = 0.9f;
    s.echo = 0.35f;
    // Am, Em, F, G.
    const Bar bars[4] = {
        {45, {57, 60, 64}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    addBars(s, bars, true);
    return s;
  }();
  return song;
}

const Song& playSong() {
  static const Song song = [] {
    Song s;
    s.kick = "X...X...X...X...";
    // A fill at the end of the fourth bar leads back into the first.
    s.snare =
        "....X.......X..."
        "....X.......X..."
        "....X.......X..."
        "....X.......X.xX";
    s.hat = "x.X.x.X.x.X.x.X.";
    s.leadSound = Lead::Pulse;
    s.chordSound = Chords::Stabs;
    s.echo = 0.25f;
    // Am, F, C, G.
    const Bar bars[4] = {
        {33, {57, 60, 64}}, {29, {57, 60, 65}}, {36, {55, 60, 64}}, {31, {55, 59, 62}}};
    addBars(s, bars, false);
    // The melody, in A natural minor.
    s.lead = {// Am
              {0, 3, 76},
              {3, 1, 74},
              {4, 2, 72},
              {6, 2, 69},
              {8, 2, 72},
              {10, 2, 74},
              {12, 4, 76},
              // F
              {16, 3, 77},
              {19, 1, 76},
              {20, 4, 72},
              {24, 2, 69},
              {26, 2, 72},
              {28, 4, 69},
              // C
              {32, 3, 79},
              {35, 1, 76},
              {36, 2, 72},
              {38, 2, 76},
              {40, 4, 79},
              {44, 2, 76},
              {46, 2, 74},
              // G
              {48, 3, 74},
              {51, 1, 72},
              {52, 4, 71},
              {56, 2, 74},
              {58, 2, 71},
              {60, 2, 67},
              {62, 2, 71}};
    return s;
  }();
  return song;
}

}  // namespace content::music
