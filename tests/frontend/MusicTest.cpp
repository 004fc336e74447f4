// The two music loops: small, seamless, the same on every run, in A minor, quieter than the
// effects, and where a player hears them: the menu tune carries on across the front-end
// screens and gives way to the city's tune in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/Music.h"
#include "content/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "tests/frontend/ScreenFixture.h"

using namespace platform;
namespace music = content::music;

namespace {

struct Loop {
  const char* name;
  const content::sounds::Clip& (*clip)();
  const music::Song& (*song)();
};
const Loop kLoops[] = {{"menu", content::sounds::menuMusic, music::menuSong},
                       {"play", content::sounds::playMusic, music::playSong}};

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}
float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(Music, LoopsAreEightSecondsOfMonoAtTheLowRateJoinedWithoutAClick) {
  for (const Loop& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    const AudioClip& clip = *loop.clip();
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.frames(), 8 * 22050) << "sixteen beats at 120 a minute";
    // The step from the last sample back to the first is no bigger than the loop's own steps
    // mostly are.
    const std::vector<float>& s = clip.samples();
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
  }
}

TEST(Music, EachRenderGivesTheSameSamples) {
  for (const Loop& loop : kLoops) {
    EXPECT_EQ(music::render(loop.song()), loop.clip()->samples()) << loop.name;
  }
}

// Energy at each of the twelve notes over five octaves (Goertzel), indexed from A.
std::vector<double> pitchClasses(const std::vector<float>& s) {
  std::vector<double> energy(12, 0.0);
  for (int pc = 0; pc < 12; ++pc) {
    for (int octave = -3; octave <= 1; ++octave) {
      const double hz = 440.0 * std::pow(2.0, octave + pc / 12.0);
      const double w = 2 * std::cos(2 * std::numbers::pi * hz / music::kRate);
      double s1 = 0, s2 = 0;
      for (float x : s) {
        const double s0 = x + w * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      energy[static_cast<size_t>(pc)] += s1 * s1 + s2 * s2 - w * s1 * s2;
    }
  }
  return energy;
}

TEST(Music, BothLoopsAreInAMinor) {
  // A, B, C, D, E, F, G from A; the rest lie outside the key.
  const bool inKey[12] = {true,  false, true, true,  false, true,
                          false, true,  true, false, true,  false};
  for (const Loop& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    const std::vector<double> energy = pitchClasses(loop.clip()->samples());
    const double strongest = *std::max_element(energy.begin(), energy.end());
    EXPECT_EQ(energy[0], strongest) << "A, the key note, carries the most";
    for (int pc = 0; pc < 12; ++pc) {
      if (inKey[pc]) continue;
      EXPECT_LT(energy[static_cast<size_t>(pc)], 0.1 * strongest) << pc;
    }
  }
}

TEST(Music, PlaysBelowTheEffects) {
  for (const Loop& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    const std::vector<float>& s = loop.clip()->samples();
    const float volume = content::sounds::kMusicVolume;
    for (const content::sounds::Clip* effect :
         {&content::sounds::click(), &content::sounds::transformation()}) {
      const std::vector<float>& e = (*effect)->samples();
      EXPECT_LT(peak(s) * volume, 0.5f * peak(e)) << (*effect)->name();
      EXPECT_LT(rms(s) * volume, 0.5f * rms(e)) << (*effect)->name();
    }
  }
}

class MusicOnScreens : public ::testing::Test, public fronttest::ScreenFixture {
 protected:
  MusicOnScreens() : ScreenFixture(content::registerScenes) {}
  int starts(const char* clip) { return audio.count(clip, AudioEvent::Kind::Play); }
  bool looping(const char* clip) {
    const AudioRecorder::Voice* v = audio.sounding(clip);
    return v && v->settings.loop;
  }
};

TEST_F(MusicOnScreens, TheMenuTuneGoesOnAcrossTheScreensAndGivesWayToThePlayTune) {
  channel("Other");
  const char* screens[] = {"MainMenu3", "PlayerSelection", "MissionSelection", "MissionOneLevels",
                           "MissionTwoLevels"};
  for (const char* screen : screens) {
    open(screen);
    seconds(0.5f);
    EXPECT_TRUE(looping("music_menu")) << screen;
    EXPECT_EQ(starts("music_menu"), 1) << screen << " started it again";
  }
  EXPECT_EQ(starts("music_play"), 0);

  open("The City 1");
  frame();
  EXPECT_FALSE(audio.sounding("music_menu"));
  EXPECT_TRUE(looping("music_play"));

  open("MissionSelection");  // the dialogs' way back
  frame();
  EXPECT_TRUE(looping("music_menu"));
  EXPECT_FALSE(audio.sounding("music_play"));
  EXPECT_EQ(starts("music_menu"), 2);
}

}  // namespace
