// What the audio sources play, as the headless recorder hears it through engine frames.
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/runtime/Runtime.h"

using namespace platform;
using Kind = AudioEvent::Kind;

namespace {

// Sources in a live scene are stepped through whole engine frames while a recorder stands in as
// the audio output, and its events and sounding voices are compared with what the sources report.
// The fixture installs the recorder before it builds the scene and withdraws it after each test.
// Clips run at 1000 samples a second, so a length of 0.1 s becomes 100 samples, and the default
// step of 0.05 s makes that two frames.
std::shared_ptr<const AudioClip> tone(const char* name, float seconds) {
  return AudioClip::create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1,
                           1000);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the scene is built, so sounds started while objects wake are recorded too.
    AudioOutput::install(&recorder);
    engine.replaceActiveScene("t", 0, [&](Scene& s) {
      object = s.createObject("Main Camera");
      source = object->addComponent<AudioSource>();
      source->volume = 0.8f;
    });
  }
  // The recorder dies with the fixture, so the output must let go of its pointer first.
  void TearDown() override { AudioOutput::install(nullptr); }
  void frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }

  // Declared before the runtime and so destroyed after it.
  AudioRecorder recorder;
  Runtime runtime;
  // Bound from runtime, which must therefore be declared first.
  Engine& engine = runtime.engine();
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsAndPointSoundsAreRecordedWithWhereAndWhen) {
  auto click = tone("click", 0.1f);
  // Moves the clock on, so an event stamped with zero would fail the time check.
  frames(2);
  object->transform().setPosition({1, 2, 3});
  source->playOneShot(click, 0.5f);
  AudioSource::playClipAtPoint(click, {5, 0, 5}, 0.7f);

  ASSERT_EQ(recorder.events().size(), 2u);
  const AudioEvent& shot = recorder.events()[0];
  EXPECT_EQ(shot.kind, Kind::OneShot);
  EXPECT_EQ(shot.clip, "click");
  EXPECT_EQ(shot.source, "Main Camera");
  EXPECT_EQ(shot.position, Vector3(1, 2, 3));
  // The source's volume scales the shot: 0.8 * 0.5 = 0.4. The point sound below keeps its own 0.7.
  EXPECT_FLOAT_EQ(shot.volume, 0.4f);
  EXPECT_FALSE(shot.loop);
  EXPECT_DOUBLE_EQ(shot.time, Time::time);
  const AudioEvent& point = recorder.events()[1];
  EXPECT_EQ(point.kind, Kind::AtPoint);
  EXPECT_EQ(point.source, "");
  EXPECT_EQ(point.position, Vector3(5, 0, 5));
  EXPECT_FLOAT_EQ(point.volume, 0.7f);

  EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
  frames(3);                          // both 0.1 s sounds have run out
  EXPECT_EQ(recorder.sounding("click"), nullptr);
}

TEST_F(AudioSourceTest, FootstepLoopPlaysUntilStopped) {
  auto steps = tone("footsteps", 0.2f);
  source->setClip(steps);
  source->loop = true;
  source->play();
  source->volume = 0.1f;  // set after play, as the joystick handler does
  frames(20);             // five times the clip's length

  EXPECT_TRUE(source->isPlaying());
  const AudioRecorder::Voice* voice = recorder.sounding("footsteps");
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->settings.loop);
  // The new volume must reach the voice that is already sounding, not just the next play.
  EXPECT_FLOAT_EQ(voice->settings.volume, 0.1f);
  // Wrapping round is not a new start, so five passes still count as one Play event.
  EXPECT_EQ(recorder.count("footsteps", Kind::Play), 1);
  EXPECT_TRUE(recorder.last("footsteps")->loop);

  // The clip is taken away before the stop, which must still silence the voice that was started
  // with it.
  source->setClip(nullptr);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(recorder.sounding("footsteps"), nullptr);
  EXPECT_EQ(recorder.count("footsteps", Kind::Stop), 1);
}

TEST_F(AudioSourceTest, ClipEndsByItselfUnlessMadeToLoopWhilePlaying) {
  auto jingle = tone("jingle", 0.2f);
  source->setClip(jingle);
  source->play();
  // 0.15 s of the 0.2 s clip; the two frames after the check bring it to 0.25 s, past the end.
  frames(3);
  EXPECT_TRUE(source->isPlaying());
  frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(recorder.sounding("jingle"), nullptr);

  source->play();  // the level music: started, then told to loop
  source->loop = true;
  // Half a second is more than twice the clip's length, so only a loop flag picked up during
  // playback keeps it sounding.
  frames(10);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_NE(recorder.sounding("jingle"), nullptr);
  EXPECT_TRUE(recorder.sounding("jingle")->settings.loop);
}

TEST_F(AudioSourceTest, DisablingSilencesAndPlayOnAwakeStartsTheClip) {
  auto music = tone("music", 1.0f);
  auto hum = tone("hum", 1.0f);
  AudioSource* ambient = nullptr;
  engine.replaceActiveScene("level", 1, [&](Scene& s) {
    auto* speaker = s.createObject("speaker");
    ambient = speaker->addComponent<AudioSource>();
    // Nothing here calls play: the clip is set while the scene is being built, and the source
    // starts it on waking.
    ambient->setClip(music);
    ambient->loop = true;
  });
  EXPECT_TRUE(ambient->isPlaying());
  EXPECT_EQ(recorder.count("music", Kind::Play), 1);

  // Adds a second voice, since disabling has to stop one-shots as well as the source's own clip.
  ambient->playOneShot(hum);
  ambient->gameObject().setActive(false);
  EXPECT_FALSE(ambient->isPlaying());
  EXPECT_EQ(recorder.count("music", Kind::Stop), 1);
  EXPECT_EQ(recorder.count("hum", Kind::Stop), 1);
  ambient->play();  // an inactive source plays nothing
  EXPECT_FALSE(ambient->isPlaying());
  EXPECT_EQ(recorder.count("music", Kind::Play), 1);

  ambient->gameObject().setActive(true);  // plays on awake again
  EXPECT_EQ(recorder.count("music", Kind::Play), 2);
}

TEST_F(AudioSourceTest, PositionalSourcesFollowTheirObjectAndTheListener) {
  auto engineSound = tone("motor", 1.0f);
  GameObject* ear = engine.activeScene().createObject("ear");
  ear->addComponent<AudioListener>();
  ear->transform().setPosition({0, 1, 0});
  source->spatialBlend = 1;
  source->setClip(engineSound);
  source->loop = true;
  source->play();
  // Moved after play, so the position must be refreshed by the frame and not just taken at the
  // start.
  object->transform().setPosition({4, 0, 0});
  frames(1);
  EXPECT_EQ(recorder.sounding("motor")->settings.position, Vector3(4, 0, 0));
  EXPECT_EQ(recorder.listenerPosition(), Vector3(0, 1, 0));
}

TEST_F(AudioSourceTest, WithoutABackendPlaybackIsStillTracked) {
  // The recorder stays alive but is no longer the output, so its event list can prove that nothing
  // reached it.
  AudioOutput::install(nullptr);
  source->setClip(tone("beep", 0.1f));
  source->play();
  EXPECT_TRUE(source->isPlaying());
  // 0.15 s outlasts the 0.1 s clip, so the source has to notice the end with no output to report
  // it.
  frames(3);
  EXPECT_FALSE(source->isPlaying());
  // With no output these two calls have nowhere to send their sound and must simply return.
  source->playOneShot(tone("beep", 0.1f));
  AudioSource::playClipAtPoint(tone("beep", 0.1f), {0, 0, 0});
  EXPECT_TRUE(recorder.events().empty());
}

}  // namespace
