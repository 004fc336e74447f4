// Delayed calls and timed sequences against game time, time scale and removal.
#include <gtest/gtest.h>

#include <cmath>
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
  int ticks = 0;

  void Ping() { ++calls; }
  void Tick() { ++ticks; }
  // Schedules a zero-second call from inside a delayed call, to show whether the running pass
  // picks it up or leaves it for the next frame.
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
  // Has no end of its own, so it runs until it is stopped from outside. The wait inside the loop
  // is what hands control back; each resume adds one "tick".
  Sequence Loop() {
    for (;;) {
      steps.push_back("tick");
      co_await WaitSeconds{0};
    }
  }
  // The label is taken by value because it is used again after the wait, when the caller's string
  // may be gone. The coroutine keeps its own copy.
  Sequence Waits(std::string label) {
    steps.push_back(label);
    co_await WaitUntil{[this] { return calls > 0; }};
    steps.push_back(label + " done");
  }
  Sequence WaitsNotANumber() {
    co_await WaitSeconds{std::nan("")};
    steps.push_back("after the wait");
  }
  // The predicate stops the sequence that is waiting on it and then reports true, so the stop and
  // the resume compete within one poll.
  Sequence StopsFromItsPredicate() {
    co_await WaitUntil{[this] {
      StopAllSequences();
      return true;
    }};
    steps.push_back("never");
  }
  // Stopping covers the calling sequence as well, but its code runs on to the next wait. That is
  // why "stopped" is recorded and "never" is not.
  Sequence StopsTheOthers() {
    co_await WaitFrame{};
    StopAllSequences();
    steps.push_back("stopped");
    co_await WaitFrame{};
    steps.push_back("never");
  }
  // The argument picks how the owner goes: 0 destroys the component, 1 the whole object, 2 only
  // deactivates the object. In each case the body continues to its next wait and ends there.
  Sequence EndsItsOwner(int how) {
    co_await WaitFrame{};
    if (how == 0) destroy();
    if (how == 1) gameObject().destroy();
    if (how == 2) gameObject().setActive(false);
    steps.push_back("asked");
    co_await WaitFrame{};
    steps.push_back("never");
  }
  // Here the stop comes before the first wait, while StartSequence is still running the body.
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
  // The default step of 0.02 s makes 50 frames one second of game time, which the frame counts in
  // the tests rely on.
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
  // Uses up 0.2 s of the 0.5 s delay and of the one-second wait before time is frozen.
  frames(10);
  int fixedBefore = counter->fixed;
  Time::timeScale = 0;
  double realBefore = Time::realtimeSinceStartup;
  double gameBefore = Time::time;
  // 500 frames of 0.02 s are 10 s of real time, far beyond both delays, yet game time stands
  // still.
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
  // Brings game time to 1.0 s, when the wait ends. "next frame" needs one more frame, so there are
  // two steps, not three.
  frames(25);
  EXPECT_EQ(timed->steps.size(), 2u);
}

TEST_F(SchedulingTest, ZeroSecondWaitResumesOnTheNextFrameAndStopAllEndsIt) {
  timed->StartSequence(&Timed::Loop);
  EXPECT_EQ(timed->steps.size(), 1u);
  frames(3);
  // One tick from the start and one from each of the three frames.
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
  // Reactivating the object does not revive the sequence: after two more frames there is still
  // just the first tick.
  object->setActive(true);
  frames(2);
  EXPECT_EQ(timed->steps.size(), 1u);

  timed->StartSequence(&Timed::Waits, std::string("w"));
  timed->Invoke(&Timed::Ping, 1);
  object->destroy();
  // 100 frames are 2 s, well past the one-second call. The component is gone after the first of
  // them, so its fields can no longer be read, and the test passes by getting through the frames.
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
  // Cancelling affects calls already pending, not later ones. After 0.4 s the count is 1: the call
  // due at 0.1 s was dropped and this one ran.
  timed->Invoke(&Timed::Ping, 0.2f);
  frames(20);
  EXPECT_EQ(timed->calls, 1);
}

TEST_F(SchedulingTest, WaitUntilPollsFromTheNextFrame) {
  timed->StartSequence(&Timed::Waits, std::string("w"));
  frames(3);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"w"}));
  // Called directly between frames, this makes the predicate true, but the sequence resumes when
  // the next frame polls it.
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
  // Removal is deferred to the frame, and takes the component while leaving its object alive.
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

// Stops another component's sequences and starts a fresh one there, from its own resume.
class Restarter : public Component {
 public:
  Timed* other = nullptr;
  Sequence Kick() {
    co_await WaitFrame{};
    other->StopAllSequences();
    other->StartSequence(&Timed::Loop);
  }
};

// Both waits fall due in the same frame and the restarter's is first in line. It stops the old
// loop and starts a new one, which ticks at once, making two. The old loop's wait is still due in
// that pass and must not wake the new loop, which gets its next tick a frame later.
TEST_F(SchedulingTest, ASequenceStartedInPlaceOfAStoppedOneWaitsForTheNextFrame) {
  auto* restarter = object->addComponent<Restarter>();
  restarter->other = timed;
  restarter->StartSequence(&Restarter::Kick);  // its frame wait comes before the loop's
  SequenceId first = timed->StartSequence(&Timed::Loop);
  EXPECT_EQ(timed->steps.size(), 1u);
  frames(1);
  EXPECT_FALSE(first.running());
  EXPECT_EQ(timed->steps.size(), 2u) << "the stopped loop's wait must not resume its successor";
  frames(1);
  EXPECT_EQ(timed->steps.size(), 3u);

  timed->StopAllSequences();
  timed->steps.clear();
  timed->StartSequence(&Timed::Loop);
  timed->StartSequence(&Timed::StopsTheOthers);
  // The loop ticks at the start and again in the first frame, ahead of the sequence that then
  // stops them both. The other two frames add nothing.
  frames(3);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"tick", "tick", "stopped"}));
}

TEST_F(SchedulingTest, ASequenceEndingItsOwnComponentOrObjectEndsWithIt) {
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how);
    GameObject* owner = engine.activeScene().createObject("owner");
    // Held as a Ref because two of the three cases free the component during the frames below.
    Ref<Timed> t = owner->addComponent<Timed>();
    t->StartSequence(&Timed::EndsItsOwner, how);
    frames(3);
    const bool deactivated = how == 2;
    ASSERT_EQ(t.alive(), deactivated);
    // Only a deactivated owner still has a component whose steps can be read.
    if (deactivated) {
      EXPECT_EQ(t->steps, (std::vector<std::string>{"asked"}));
    }
  }
}

TEST_F(SchedulingTest, ARepeatingCallFiresAtMostOncePerFrameAndHoldsNothingBack) {
  timed->InvokeRepeating(&Timed::Tick, 0, 0.01f);  // shorter than a frame
  timed->Invoke(&Timed::Ping, 0.5f);
  frames(25);  // 0.5 s
  // 0.5 s holds about 50 beats of 0.01 s, but the limit of one call per frame gives 25.
  EXPECT_EQ(timed->ticks, 25);
  EXPECT_EQ(timed->calls, 1) << "a repeating call that cannot keep up must not delay others";
}

TEST_F(SchedulingTest, ARepeatingCallKeepsItsBeatAndDropsTheBeatsALongFrameMissed) {
  timed->InvokeRepeating(&Timed::Tick, 0, 0.05f);
  frames(50);  // beats at 0, 0.05, ... 1.0
  // 1.0 s divided by 0.05 s is 20 intervals, plus the beat at 0, so 21.
  EXPECT_EQ(timed->ticks, 21);
  engine.frame(0.3f);  // 1.3 s: the beats at 1.05 to 1.30 are one call, not six
  EXPECT_EQ(timed->ticks, 22);
  frames(1);  // 1.32 s
  EXPECT_EQ(timed->ticks, 22);
  // The beat stays on multiples of 0.05 s and does not restart from the long frame. The next one
  // is at 1.35 s, which 1.34 s misses and 1.36 s reaches.
  frames(2);  // 1.36 s: the beat at 1.35
  EXPECT_EQ(timed->ticks, 23);
}

// Comparisons with a NaN are false, so an unhandled one could leave a due time that is never
// reached or upset the order of the other calls. The 0.1 s call is there to show that the order
// survives.
TEST_F(SchedulingTest, ADelayThatIsNotANumberCountsAsZero) {
  timed->Invoke(&Timed::Ping, std::nanf(""));
  timed->Invoke(&Timed::Ping, 0.1f);
  timed->StartSequence(&Timed::WaitsNotANumber);
  frames(1);
  EXPECT_EQ(timed->calls, 1);
  EXPECT_EQ(timed->steps, (std::vector<std::string>{"after the wait"}));
  frames(5);
  EXPECT_EQ(timed->calls, 2) << "later calls still come due";
}

// The stop wins over the predicate's true result: the sequence ends without running the line after
// its wait.
TEST_F(SchedulingTest, APredicateThatStopsItsOwnSequenceEndsIt) {
  SequenceId id = timed->StartSequence(&Timed::StopsFromItsPredicate);
  frames(3);
  EXPECT_FALSE(id.running());
  EXPECT_TRUE(timed->steps.empty());
}

}  // namespace
