// The frame clock against bad frame deltas, bad time scales and very long frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

class FixedCounter : public Component {
 public:
  void fixedUpdate() override { ++steps; }
  int steps = 0;
};

class TimeTest : public ::testing::Test {
 protected:
  // The build function hands the counter to the fixture, and one ordinary frame runs before the
  // test body takes its starting values.
  void SetUp() override {
    engine.replaceActiveScene(
        "t", 0, [this](Scene& s) { counter = s.createObject("c")->addComponent<FixedCounter>(); });
    engine.frame(0.02f);
  }
  Engine engine;
  FixedCounter* counter = nullptr;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(TimeTest, AFrameDeltaThatIsNotAFiniteNonNegativeNumberCountsAsZero) {
  for (float bad : {kNaN, -kInf, kInf, -0.5f}) {
    SCOPED_TRACE(bad);
    // Both clocks are compared exactly afterwards: a refused delta must add nothing at all, not
    // merely something small.
    const double game = Time::time, real = Time::realtimeSinceStartup;
    const int steps = counter->steps;
    engine.frame(bad);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.0f);
    EXPECT_EQ(Time::time, game);
    EXPECT_EQ(Time::realtimeSinceStartup, real);
    EXPECT_EQ(counter->steps, steps);
    // A NaN once added to a running total never leaves it, so a good frame has to follow each bad
    // one to show that clock and step remainder are still usable.
    engine.frame(0.02f);
    EXPECT_NEAR(Time::time - game, 0.02, 1e-6) << "the clock goes on as before";
    EXPECT_EQ(counter->steps, steps + 1);
  }
}

TEST_F(TimeTest, ALongFrameCoversAtMostTheCapWhateverTheTimeScale) {
  // The cap bounds the fixed steps of one frame: 1/3 s at 0.02 s is 17 steps, never a spiral.
  for (float scale : {1.0f, 4.0f, 100.0f}) {
    SCOPED_TRACE(scale);
    Time::timeScale = scale;
    const double game = Time::time;
    const int steps = counter->steps;
    // At scale 4 a delta capped at 1/3 s would still grow to 4/3 s, so the cap must also hold
    // after scaling.
    engine.frame(10.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_NEAR(Time::time - game, Time::maximumDeltaTime, 1e-6);
    // 1/3 divided by 0.02 is 16.67, so a frame takes 16 or 17 steps depending on the remainder
    // carried over from the one before.
    EXPECT_LE(counter->steps - steps, 17);
    EXPECT_GE(counter->steps - steps, 16);
  }
  Time::timeScale = 2;
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.04f) << "short frames are scaled as they are";
}

TEST_F(TimeTest, ATimeScaleOutsideZeroToAHundredIsRefusedAndTheLastGoodOneKept) {
  Time::timeScale = 0.5f;
  // The engine has to run a frame with 0.5 for that value to become the last good one.
  engine.frame(0.02f);
  for (float bad : {kNaN, kInf, -1.0f, 1000.0f}) {
    SCOPED_TRACE(bad);
    // A new capture for each bad value, so each must log its own line. Two frames follow but one
    // line is expected, because the good value has been written back by then.
    LogCapture log;
    Time::timeScale = bad;
    const double game = Time::time;
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
    EXPECT_NEAR(Time::time - game, 0.02, 1e-6);
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log.lines()[0].rfind("time scale ", 0), 0u) << log.lines()[0];
  }
}

TEST_F(TimeTest, AFixedStepOfNextToNothingIsRefusedAndTheLastGoodOneKept) {
  Time::fixedDeltaTime = 0.01f;
  engine.frame(0.02f);
  for (float bad : {kNaN, -0.02f, 0.0f, 1e-9f}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    Time::fixedDeltaTime = bad;
    const int steps = counter->steps;
    // 0.3 s stays under the frame cap, so all of it is stepped: 0.3 / 0.01 = 30, give or take one
    // for rounding and the remainder. A step of 1e-9 would ask for 300 million.
    engine.frame(0.3f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.01f);
    EXPECT_NEAR(counter->steps - steps, 30, 1) << "the frame still steps, at the last good length";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("fixed step ", 0), 0u) << log.lines()[0];
  }
}

}  // namespace
