// The device mixer: known clips in, expected stereo samples out.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

using namespace platform;

namespace {

// Clips whose samples are chosen by hand are started on a mixer, blocks of interleaved stereo
// frames are pulled from it by calling mix directly, and the samples are compared with values
// worked out by hand. A voice runs out or stops as blocks are mixed, and endFrame follows before a
// test counts busy voices or expects a clip to be released. The last test moves the mixing to a
// second thread while voices start and stop on the first.
constexpr int kRate = 48000;
// Neighbouring samples all differ, so a skipped, repeated or shifted sample shows up in the
// comparison.
const std::vector<float> kRamp = {0.5f, -0.25f, 1.0f, 0.0f};

std::vector<float> mix(AudioMixer& mixer, int frames) {
  // The 99 fill makes any sample the mixer leaves unwritten fail the checks, silence included.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, VolumeAttenuationAndPanRelativeToTheListener) {
  struct Case {
    const char* what;
    float volume;
    float blend;
    Vector3 position;
    Quaternion listener;
    // At blend b the expected gain mixes the plain and the positional one: four units ahead at
    // blend 0.5 gives 0.5 * 1 + 0.5 * 1/4 = 0.625.
    float left, right;  // gains applied to the clip
  };
  const Quaternion ahead = math::identity();
  const Quaternion turned = math::euler(0, 180, 0);
  const Case cases[] = {
      {"plain stereo at half volume", 0.5f, 0, {30, 0, 0}, ahead, 0.5f, 0.5f},
      {"in front, twice the near distance", 1, 1, {0, 0, 2}, ahead, 0.5f, 0.5f},
      {"inside the near distance", 1, 1, {0, 0, 0.5f}, ahead, 1, 1},
      {"hard right at three units", 1, 1, {3, 0, 0}, ahead, 0, 1.0f / 3},
      {"hard left at four units", 1, 1, {-4, 0, 0}, ahead, 0.25f, 0},
      {"left of the world is right of a turned listener", 1, 1, {-4, 0, 0}, turned, 0, 0.25f},
      {"half positional, four units ahead", 1, 0.5f, {0, 0, 4}, ahead, 0.625f, 0.625f},
  };
  auto clip = AudioClip::create("ramp", kRamp, 1, kRate);
  for (const Case& k : cases) {
    // A fresh mixer for each case keeps voices and the listener from carrying over.
    AudioMixer mixer(kRate);
    mixer.setListener({0, 0, 0}, k.listener);
    VoiceSettings s;
    s.volume = k.volume;
    s.spatialBlend = k.blend;
    s.position = k.position;
    ASSERT_TRUE(mixer.start(clip, s, VoiceKind::Play, nullptr));
    // Two frames more than the clip's four samples, so the block also covers what follows the end.
    const std::vector<float> out = mix(mixer, 6);
    for (size_t f = 0; f < 4; ++f) {
      EXPECT_NEAR(out[2 * f], kRamp[f] * k.left, 1e-6f) << k.what << " frame " << f;
      EXPECT_NEAR(out[2 * f + 1], kRamp[f] * k.right, 1e-6f) << k.what << " frame " << f;
    }
    EXPECT_EQ(out[8], 0.0f) << k.what << ": silence after the clip";
    mixer.endFrame(0);
    EXPECT_EQ(mixer.busyVoices(), 0) << k.what;
  }
}

TEST(AudioMixer, LoopsWrapAndStopSilences) {
  AudioMixer mixer(kRate);
  VoiceSettings s;
  s.loop = true;
  const VoiceHandle voice =
      mixer.start(AudioClip::create("ramp", kRamp, 1, kRate), s, VoiceKind::Play, nullptr);
  // Six frames over four samples: frames 4 and 5 must repeat samples 0 and 1.
  const std::vector<float> out = mix(mixer, 6);
  const float expected[] = {0.5f, -0.25f, 1.0f, 0.0f, 0.5f, -0.25f};
  for (size_t f = 0; f < 6; ++f) EXPECT_FLOAT_EQ(out[2 * f], expected[f]) << f;

  mixer.stop(voice);
  // The stop has to hold from the first frame of the next block, with no tail of the loop.
  for (float v : mix(mixer, 4)) EXPECT_EQ(v, 0.0f);
  mixer.endFrame(0);
  EXPECT_EQ(mixer.busyVoices(), 0);
  mixer.stop(voice);  // a stale handle is ignored
}

TEST(AudioMixer, StereoClipsRatesPitchAndClipping) {
  // One mixer serves all the parts below, so each voice must run out before the next part is
  // measured.
  AudioMixer mixer(kRate);
  // Stereo keeps its channels apart.
  mixer.start(AudioClip::create("stereo", {0.2f, -0.2f, 0.4f, -0.4f}, 2, kRate), {},
              VoiceKind::Play, nullptr);
  std::vector<float> out = mix(mixer, 2);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.4f);
  EXPECT_FLOAT_EQ(out[3], -0.4f);

  // A clip at half the device rate is stretched with interpolated samples.
  mixer.start(AudioClip::create("low", {0.0f, 1.0f, 0.0f}, 1, kRate / 2), {}, VoiceKind::Play,
              nullptr);
  out = mix(mixer, 4);
  // Half rate advances half a sample per frame: positions 0, 0.5, 1 and 1.5 give 0, 0.5, 1 and
  // 0.5.
  const float stretched[] = {0.0f, 0.5f, 1.0f, 0.5f};
  for (size_t f = 0; f < 4; ++f) EXPECT_FLOAT_EQ(out[2 * f], stretched[f]) << f;
  // Three samples at half rate last six frames; this uses up the rest so it cannot add to the next
  // clip.
  mix(mixer, 4);

  // Pitch 2 plays every other sample.
  VoiceSettings fast;
  fast.pitch = 2;
  mixer.start(AudioClip::create("ramp", kRamp, 1, kRate), fast, VoiceKind::OneShot, nullptr);
  out = mix(mixer, 3);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 1.0f);
  // The third frame falls on position 4, past the last sample, so it is silent.
  EXPECT_FLOAT_EQ(out[4], 0.0f);

  // Loud voices together are clipped to full scale.
  auto loud = AudioClip::create("loud", {0.8f, -0.8f}, 1, kRate);
  mixer.start(loud, {}, VoiceKind::OneShot, nullptr);
  mixer.start(loud, {}, VoiceKind::OneShot, nullptr);
  // The sums are 1.6 and -1.6, which must come out as 1 and -1.
  out = mix(mixer, 2);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[2], -1.0f);
}

TEST(AudioMixer, KeepsAClipAliveUntilItsVoiceHasEnded) {
  AudioMixer mixer(kRate);
  auto clip = AudioClip::create("ramp", kRamp, 1, kRate);
  // A weak pointer owns nothing, so after the reset below only the mixer can keep the clip alive.
  std::weak_ptr<const AudioClip> watch = clip;
  mixer.start(clip, {}, VoiceKind::OneShot, nullptr);
  clip.reset();  // content let go while it plays
  // No block has been mixed yet, so this endFrame must not release the clip.
  mixer.endFrame(0);
  EXPECT_FALSE(watch.expired());
  mix(mixer, 8);
  mixer.endFrame(0);
  EXPECT_TRUE(watch.expired());
}

TEST(AudioMixer, AFullVoicePoolDropsNewVoices) {
  AudioMixer mixer(kRate);
  auto clip = AudioClip::create("ramp", kRamp, 1, kRate);
  // Loops do not run out, so the pool stays full for the extra start.
  VoiceSettings looping;
  looping.loop = true;
  for (int i = 0; i < AudioMixer::kVoices; ++i)
    ASSERT_TRUE(mixer.start(clip, looping, VoiceKind::Play, nullptr));
  EXPECT_FALSE(mixer.start(clip, {}, VoiceKind::OneShot, nullptr));
  EXPECT_EQ(mixer.droppedVoices(), 1);
}

// The device thread mixes while the main thread starts and stops voices.
TEST(AudioMixer, MixesOnAnotherThreadWhileVoicesComeAndGo) {
  AudioMixer mixer(kRate);
  auto clip = AudioClip::create("noise", std::vector<float>(480, 0.01f), 1, kRate);
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<float> out(512);
    while (!done.load()) mixer.mix(out.data(), 256);
    mixer.mix(out.data(), 256);  // takes the last commands
  });
  std::vector<VoiceHandle> voices;
  for (int i = 0; i < 2000; ++i) {
    VoiceSettings s;
    s.loop = i % 3 == 0;
    // A full pool yields a false handle. Only loops are remembered, since one-shots end by
    // themselves.
    if (VoiceHandle v = mixer.start(clip, s, VoiceKind::OneShot, nullptr); v && s.loop)
      voices.push_back(v);
    if (voices.size() > 20) {
      mixer.stop(voices.front());
      voices.erase(voices.begin());
    }
    mixer.endFrame(0);
  }
  for (VoiceHandle v : voices) mixer.stop(v);
  // Set after the last stops, so the device thread's final mix comes after every command.
  done = true;
  device.join();
  // Each block is as long as the 480-sample clip, so one-shots still sounding run out here.
  for (int i = 0; i < 4; ++i) {
    std::vector<float> out(2 * 480);
    mixer.mix(out.data(), 480);
    mixer.endFrame(0);
  }
  EXPECT_EQ(mixer.busyVoices(), 0);
}

}  // namespace
