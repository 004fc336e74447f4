// Every delayed call and every timed wait runs in the first frame at which it is due: never
// earlier, never later, whatever else is scheduled, repeating, chained or stopped around it.
// Seeded runs with frame deltas of every length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

constexpr double kTolerance = 1e-5;  // as the scheduler counts a wait due

struct Timeline {
  std::vector<double> frameTimes;  // Time::time of every frame so far, by frame number
  std::vector<std::string> faults;
  int fired = 0;
  uint64_t seed = 0;
};
Timeline* run = nullptr;

// Checks that `frame` is the first frame, from `earliest` on, whose time reaches `due`.
void checkOnTime(const char* what, double due, int64_t earliest) {
  ++run->fired;
  const int64_t frame = Time::frameCount;
  std::string fault;
  if (frame < earliest || Time::time + kTolerance < due) fault = "early";
  for (int64_t f = earliest; f < frame && fault.empty(); ++f)
    if (run->frameTimes[static_cast<size_t>(f)] + kTolerance >= due) fault = "late";
  if (!fault.empty() && run->faults.size() < 5)
    run->faults.push_back("seed " + std::to_string(run->seed) + ": " + what + " " + fault +
                          ", due " + std::to_string(due) + ", frame " + std::to_string(frame));
}

class Probe : public Component {
 public:
  double due = 0;
  int64_t earliest = 0;
  int chain = 0;  // further calls this one schedules from inside its own

  void arm(double delay) {
    due = Time::time + delay;
    earliest = Time::frameCount + 1;  // armed between frames or in the pass of this frame
    Invoke(&Probe::Fire, static_cast<float>(delay));
  }
  void Fire() {
    checkOnTime("call", due, earliest);
    if (chain-- > 0) arm(Random::range(0.0f, 0.1f));
  }
  Sequence Waits(int times) {
    for (int i = 0; i < times; ++i) {
      const double delay = Random::range(0.001f, 0.15f);
      const double waitDue = Time::time + delay;
      const int64_t from = Time::frameCount + 1;
      co_await WaitSeconds{delay};
      checkOnTime("wait", waitDue, from);
    }
  }
  void Noise() {}
};

TEST(SchedulerTimingTest, DelayedCallsAndTimedWaitsRunInTheFirstFrameAtWhichTheyAreDue) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Timeline r;
    r.seed = seed;
    run = &r;
    Random::seed(seed);
    Engine engine;
    engine.replaceActiveScene("t", 0, nullptr);
    Scene& scene = engine.activeScene();
    r.frameTimes.push_back(Time::time);  // frame 0: before the first
    for (int f = 1; f <= 150 && r.faults.empty(); ++f) {
      // Between frames: new calls and sequences, repeating calls as noise, some stopped again.
      for (int i = Random::range(0, 4); i > 0; --i) {
        auto* p = scene.createObject("probe")->addComponent<Probe>();
        p->chain = Random::range(0, 3);
        p->arm(Random::value() < 0.2f ? 0.0 : Random::range(0.0f, 0.3f));
        if (Random::value() < 0.3f) p->StartSequence(&Probe::Waits, Random::range(1, 4));
        if (Random::value() < 0.3f)
          p->InvokeRepeating(&Probe::Noise, 0, Random::range(0.001f, 0.05f));
      }
      const float dt =
          Random::value() < 0.1f ? Random::range(0.2f, 0.5f) : Random::range(0.004f, 0.05f);
      engine.frame(dt);
      r.frameTimes.push_back(Time::time);
    }
    run = nullptr;
    ASSERT_TRUE(r.faults.empty()) << ::testing::PrintToString(r.faults);
    EXPECT_GT(r.fired, 300);
  }
}

}  // namespace
