// Delayed calls and timed sequences against game time, time scale and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

class Timed : public Component {
 public:
  std::vector<std::string> steps;
  int calls = 0;

  void Ping() { ++calls; }
  void Chain() {
    ++calls;
    Invoke(&Timed::Ping, 0);
  }

  Sequence Intro() {
    steps.push_back("begin");
    co_await WaitSeconds{1};
    steps.push_back("after 1s");
    co_await WaitFrame{};
    steps.push_back("next frame");
  }
  Sequence Loop() {
    for (;;) {
      steps.push_back("tick");
      co_await WaitSeconds{0};
    }
  }
  Sequence Waits(std::string label) {
    steps.push_back(label);
    co_await WaitUntil{[this] { return calls > 0; }};
    steps.push_back(label + " done");
  }
  Sequence StopsItself() {
    steps.push_back("one");
    StopAllSequences();
    co_await WaitFrame{};
    steps.push_back("never");
  }
};

class SchedulingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.replaceActiveScene("s", 0, [this](Scene& s) {
      object = s.createObject("timed");
      timed = object->addComponent<Timed>();
    });
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  Engine engine;
  GameObject* object = nullptr;
  Timed* timed = nullptr;
};

TEST_F(SchedulingTest, SequenceRunsAtOnceUpToItsFirstWaitThenFollowsGameTime) {
  timed->StartSequence(&Timed::Intro);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"begin"}));
  frames(49);  // 0.98 s
  EXPECT_EQ(timed->steps.size(), 1u);
  frames(1);  // 1.00 s
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"begin", "after 1s"}));
  frames(1);
  EXPECT_EQ(timed->steps.back(), "next frame");
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesCallsWaitsAndFixedStepsButNotRealTime) {
  struct Counter : Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
  };
  auto* counter = object->addComponent<Counter>();
  timed->Invoke(&Timed::Ping, 0.5f);
  timed->StartSequence(&Timed::Intro);
  frames(10);
  int fixedBefore = counter->fixed;
  Time::timeScale = 0;
  double realBefore = Time::realtimeSinceStartup;
  double gameBefore = Time::time;
  frames(500);
  EXPECT_EQ(timed->calls, 0);
  EXPECT_EQ(timed->steps.size(), 1u);
  EXPECT_EQ(counter->fixed, fixedBefore);
  EXPECT_EQ(Time::time, gameBefore);
  EXPECT_EQ(Time::deltaTime, 0.0f);
  EXPECT_NEAR(Time::realtimeSinceStartup - realBefore, 10.0, 1e-6);
  Time::timeScale = 1;
  frames(15);  // 0.2 + 0.3 s of game time
  EXPECT_EQ(timed->calls, 1);
  frames(25);
  EXPECT_EQ(timed->steps.size(), 2u);
}

TEST_F(SchedulingTest, ZeroSecondWaitResumesOnTheNextFrameAndStopAllEndsIt) {
  timed->StartSequence(&Timed::Loop);
  EXPECT_EQ(timed->steps.size(), 1u);
  frames(3);
  EXPECT_EQ(timed->steps.size(), 4u);
  timed->StopAllSequences();
  frames(3);
  EXPECT_EQ(timed->steps.size(), 4u);
}

TEST_F(SchedulingTest, SequenceStoppingItselfEndsAtItsNextWait) {
  timed->StartSequence(&Timed::StopsItself);
  frames(3);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"one"}));
}

TEST_F(SchedulingTest, SequencesEndWhenTheirObjectIsDeactivatedOrRemoved) {
  SequenceId id = timed->StartSequence(&Timed::Loop);
  EXPECT_TRUE(id.running());
  object->setActive(false);
  EXPECT_FALSE(id.running());
  object->setActive(true);
  frames(2);
  EXPECT_EQ(timed->steps.size(), 1u);

  timed->StartSequence(&Timed::Waits, std::string("w"));
  timed->Invoke(&Timed::Ping, 1);
  object->destroy();
  frames(100);  // the delayed call and the sequence die with their component
  SUCCEED();
}

TEST_F(SchedulingTest, DelayedCallsRunOnceInDueOrderAndOnlyOncePerPass) {
  timed->Invoke(&Timed::Chain, 0.1f);
  frames(5);  // 0.10 s: Chain runs; the 0-second call it schedules waits for the next frame
  EXPECT_EQ(timed->calls, 1);
  frames(1);
  EXPECT_EQ(timed->calls, 2);
  frames(50);
  EXPECT_EQ(timed->calls, 2);
}

TEST_F(SchedulingTest, CancelInvokeDropsPendingCalls) {
  timed->Invoke(&Timed::Ping, 0.1f);
  timed->CancelInvoke();
  timed->Invoke(&Timed::Ping, 0.2f);
  frames(20);
  EXPECT_EQ(timed->calls, 1);
}

TEST_F(SchedulingTest, WaitUntilPollsFromTheNextFrame) {
  timed->StartSequence(&Timed::Waits, std::string("w"));
  frames(3);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"w"}));
  timed->Ping();
  frames(1);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"w", "w done"}));
}

TEST_F(SchedulingTest, SequenceOnAnInactiveObjectDoesNotStart) {
  object->setActive(false);
  SequenceId id = timed->StartSequence(&Timed::Loop);
  EXPECT_FALSE(id.running());
  EXPECT_TRUE(timed->steps.empty());
}

TEST_F(SchedulingTest, RefSeesRemovalOfComponentsAndObjects) {
  Ref<Timed> component = timed;
  Ref<GameObject> owner = object;
  timed->destroy();
  frames(1);
  EXPECT_FALSE(component.alive());
  EXPECT_TRUE(owner.alive());
  EXPECT_EQ(object->getComponent<Timed>(), nullptr);
  object->destroy();
  frames(1);
  EXPECT_FALSE(owner.alive());
  // A new object may reuse the slot; the old reference must not see it.
  GameObject* fresh = engine.activeScene().createObject("fresh");
  EXPECT_FALSE(owner.alive());
  EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

}  // namespace
