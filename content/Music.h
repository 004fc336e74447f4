#pragma once
// The game's two tunes as data, and the small sequencer that renders them to PCM: four bars of
// sixteenth-note steps with drums from noise, a bass, chords and a lead, in A minor at 120
// beats a minute. Rendering wraps every note's tail round to the loop's start, so the loop
// joins without a click; it uses no shared state, so the same song gives the same samples.
#include <string_view>
#include <vector>

namespace content::music {

struct Note {
  int step;    // sixteenth from the loop's start
  int length;  // in sixteenths
  int pitch;   // MIDI note number (A4 = 69)
  float velocity = 1;
};

enum class Lead { Pulse, Bell };   // a bright pulse wave, or a soft plucked triangle
enum class Chords { Stabs, Pad };  // short saw stabs, or a slow swelling pad

struct Song {
  float bpm = 120;
  int steps = 64;  // four 4/4 bars
  // Drum patterns, one character a step, repeated over the loop: 'x' a hit, 'X' an accented
  // one, anything else a rest.
  std::string_view kick, snare, hat;
  std::vector<Note> bass, chords, lead;
  Lead leadSound = Lead::Pulse;
  Chords chordSound = Chords::Stabs;
  float drumLevel = 1, bassLevel = 1, chordLevel = 1, leadLevel = 1;
  float echo = 0.3f;  // feedback of the lead's dotted-eighth echo
  float peak = 0.5f;  // the loudest sample after mixing
};

inline constexpr int kRate = 22050;  // mono at this rate keeps each 8-second loop near 700 KB

// The front-end screens' tune: a pad, a plucked arpeggio and a half-time beat.
const Song& menuSong();
// The city's tune: four on the floor, a pumping bass, off-beat stabs and a pulse lead.
const Song& playSong();

// The loop's samples at kRate, steps × 60 / bpm / 4 seconds long.
std::vector<float> render(const Song& song);

}  // namespace content::music
