// Frame costs of the engine services: animators, and a frame with animators, audio, navigation
// agents and particles all running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

using namespace platform;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

namespace {

// A droid's machine: power up and down, a hit reaction from any state, and motions on two
// parts (a head that rises while powering up, legs that swing while active).
std::shared_ptr<AnimatorController> droidController() {
  auto powerUp = std::make_shared<Motion>("powerup", 0.6f, false);
  // The part names must match the child objects that buildDroids makes. The last key leaves the
  // head at y = 1, where the walk holds it, so the fade between the two motions doesn't move it.
  powerUp->addKeys("head", kPosePosition | kPoseRotation,
                   {MotionKey::at(0, {0, 0.5f, 0}, {30, 0, 0}), MotionKey::at(0.5f, {0, 0.9f, 0}),
                    MotionKey::at(1, {0, 1, 0})});
  auto walk = std::make_shared<Motion>("walk", 0.8f, true);
  walk->addFunction("legs", kPoseRotation, [](float t) {
    PartPose pose;
    // The sine makes one full swing as t goes from 0 to 1, +25 degrees at 0.25 and -25 at 0.75,
    // and ends where it began, so the loop has no jump.
    pose.rotation = math::angleAxis(25 * std::sin(t * 2 * math::kPi), vec::right);
    return pose;
  });
  walk->addKeys("head", kPosePosition, {MotionKey::at(0, {0, 1, 0})});
  auto c = std::make_shared<AnimatorController>();
  c->addParameter("active", Type::Bool);
  c->addParameter("horizontal", Type::Float);
  c->addParameter("vertical", Type::Float);
  c->addParameter("damage", Type::Trigger);
  // addState returns the number by which the transitions below name the state, so the states have
  // to be added first.
  const int off = c->addState("Inactive");
  const int up = c->addState("PowerUp", powerUp);
  const int on = c->addState("Active", walk);
  const int hurt = c->addState("Hurt");
  c->addTransition(off, up).when("active", Mode::If);
  // This transition has no condition: the exit time alone lets the power-up play to its end before
  // the fade to walking.
  c->addTransition(up, on).exitTime(1).duration(0.2f);
  c->addTransition(on, off).when("active", Mode::IfNot).duration(0.25f);
  // Hurt leads to Active even for a droid that was asleep. Its "active" is still false, so the
  // transition above then takes it back to Inactive.
  c->addTransition(hurt, on).exitTime(0.5f).duration(0.1f);
  // Refusing the transition to itself keeps a second hit from restarting a reaction that is still
  // running.
  c->addAnyStateTransition(hurt).when("damage", Mode::If).canTransitionToSelf(false);
  return c;
}

// All droids share one controller, while each has its own Animator. The scene owns the animators,
// so the returned pointers hold only as long as it does.
std::vector<Animator*> buildDroids(Scene& s, int count) {
  auto controller = droidController();
  std::vector<Animator*> animators;
  for (int i = 0; i < count; ++i) {
    GameObject* droid = s.createObject("droid");
    // Rows of 40, one unit apart: droid 85 stands at (5, 0, 2).
    droid->transform().setPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    s.createObject("head", &droid->transform());
    s.createObject("legs", &droid->transform());
    animators.push_back(droid->addComponent<Animator>(controller));
  }
  return animators;
}

// Wakes and sends to sleep a few droids every frame and hits one, so fades keep running.
void stirDroids(std::vector<Animator*>& animators, int64_t frame) {
  // The list must not be empty, as the picks below are taken modulo its size.
  const size_t n = animators.size();
  // One droid in 50 is switched, 20 of 1000 or 4 of 200. As 53 shares no factor with either size,
  // no droid is picked twice in a frame, which would undo its switch. With 200 droids, frame 10
  // picks 70, 123, 176 and 29.
  for (size_t k = 0; k < n / 50; ++k) {
    Animator* a = animators[(static_cast<size_t>(frame) * 7 + k * 53) % n];
    a->setBool("active", !a->getBool("active"));
  }
  animators[static_cast<size_t>(frame) % n]->setTrigger("damage");
}

void BM_Animators(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Runtime runtime;
  Engine& engine = runtime.engine();
  std::vector<Animator*> animators;
  engine.replaceActiveScene("bench", 0, [&](Scene& s) { animators = buildDroids(s, count); });
  // Half the droids start awake. The 60 frames after this are one second, longer than the 0.6 s
  // power-up and its 0.2 s fade, so the timing starts with walking droids.
  for (size_t i = 0; i < animators.size(); i += 2) animators[i]->setBool("active", true);
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  // Counting from here leaves the building of the scene and the warm-up out of allocs_per_frame.
  const uint64_t allocationsBefore = bench::allocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    stirDroids(animators, frames);
    engine.frame(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) /
      static_cast<double>(frames);
  // Seconds per animator per frame (printed with an SI prefix: 80n is 80 ns).
  state.counters["per_animator"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animators)->Arg(1000);

// A busy level: 200 droid animators, 32 moving positional sounds with a one-shot every frame and
// a sound at a point every tenth, 50 walking agents and 20 looping particle effects, with the
// device mixer fed one frame's worth of samples per frame as its callback would be.
void BM_ServicesFrame(benchmark::State& state) {
  AudioMixer mixer(48000);
  // The installed output is global and points to a local mixer, so the previous one has to be put
  // back before this function returns.
  AudioOutput* previous = AudioOutput::install(&mixer);
  auto hum = AudioClip::create("hum", std::vector<float>(48000, 0.05f), 1, 48000);
  // 2400 samples at 48000 a second last 50 ms, or three frames, so the clicks started every frame
  // overlap.
  auto click = AudioClip::create("click", std::vector<float>(2400, 0.2f), 1, 48000);
  {
    // The inner block destroys the runtime and its sources while the mixer is still alive and
    // installed.
    Runtime runtime;
    Engine& engine = runtime.engine();
    engine.reserve(512);
    std::vector<Animator*> animators;
    std::vector<AudioSource*> sources;
    std::vector<NavMeshAgent*> agents;
    engine.replaceActiveScene("bench", 0, [&](Scene& s) {
      animators = buildDroids(s, 200);
      s.createObject("Main Camera")->addComponent<AudioListener>();
      for (int i = 0; i < 32; ++i) {
        auto* source = s.createObject("speaker")->addComponent<AudioSource>();
        source->setClip(hum);
        source->loop = true;
        source->spatialBlend = 1;
        sources.push_back(source);
      }
      for (int i = 0; i < 50; ++i) {
        GameObject* walker = s.createObject("walker");
        walker->transform().setPosition({static_cast<float>(i), 0, 0});
        auto* agent = walker->addComponent<NavMeshAgent>();
        agent->stoppingDistance = 0.5f;
        agents.push_back(agent);
      }
      for (int i = 0; i < 20; ++i) {
        auto* fx = s.createObject("sparks")->addComponent<ParticleSystem>();
        fx->rateOverTime = 50;
        fx->startLifetime = {0.5f, 1.5f};
      }
    });
    // One frame at 60 a second is 48000 / 60 = 800 samples for each of two channels.
    std::vector<float> device(2 * 800);
    int64_t frames = 0;
    auto oneFrame = [&] {
      stirDroids(animators, frames);
      for (size_t i = 0; i < sources.size(); ++i) {
        // Each speaker circles the origin at radius 10, one radian from its neighbour, and takes
        // about 628 frames for a lap.
        const float a = static_cast<float>(frames) * 0.01f + static_cast<float>(i);
        sources[i]->transform().setPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
      }
      sources[static_cast<size_t>(frames) % sources.size()]->playOneShot(click, 0.5f);
      if (frames % 10 == 0) AudioSource::playClipAtPoint(click, {3, 0, 3}, 0.8f);
      for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* agent = agents[i];
        if (agent->remainingDistance() <= agent->stoppingDistance) {
          // An agent that has arrived gets a new goal. The side changes every 200 frames and
          // neighbours go opposite ways: at frame 0 agent 0 heads for -20 and agent 1 for +20, and
          // from frame 200 the other way round.
          const float side = (frames / 200 + static_cast<int64_t>(i)) % 2 ? 20.0f : -20.0f;
          agent->setDestination({side, 0, static_cast<float>(i)});
        }
      }
      engine.frame(1.0f / 60);
      // Mixing follows the engine's frame, so it comes after this frame's moves and new sounds.
      mixer.mix(device.data(), 800);
      ++frames;
    };
    // Two seconds of warm-up outlast the longest particle life of 1.5 s, so the number of live
    // particles has settled.
    for (int i = 0; i < 120; ++i) oneFrame();
    const uint64_t allocationsBefore = bench::allocationCount();
    // The frame number runs on from the warm-up to keep the movement continuous, so the average
    // needs this starting point.
    const int64_t measuredFrom = frames;
    for (auto _ : state) oneFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) /
        static_cast<double>(frames - measuredFrom);
    state.counters["dropped_voices"] = mixer.droppedVoices();
  }
  AudioOutput::install(previous);
}
BENCHMARK(BM_ServicesFrame);

}  // namespace
