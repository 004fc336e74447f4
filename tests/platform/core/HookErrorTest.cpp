// An exception out of a hook, a delayed call, a sequence or a scene builder leaves frame() naming
// where it came from.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookError.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {

// Throws from the hook it is told to; switching `wake` on in update() activates that object.
class Thrower : public Component {
 public:
  // Compared by text in check(), so it has to match a hook's name exactly. The pointer is not
  // owned; the tests assign string literals.
  const char* in = "";
  GameObject* wake = nullptr;
  void check(const char* hook) {
    if (std::string_view(in) == hook) throw std::runtime_error(std::string("boom in ") + hook);
  }
  void awake() override { check("awake"); }
  void onEnable() override { check("onEnable"); }
  void start() override { check("start"); }
  void fixedUpdate() override { check("fixedUpdate"); }
  void update() override {
    // Comes before check(), so the hooks that the activation sets off run nested inside this
    // update(), and an exception from them leaves through it.
    if (wake) wake->setActive(true);
    check("update");
  }
  void lateUpdate() override { check("lateUpdate"); }
};

// Runs frames until one throws; returns what left frame().
std::optional<HookError> firstError(Engine& engine) {
  // Ten frames of 0.02 s give 0.2 s of game time, which covers the 0.03 s waits used below. An
  // exception of another type is not caught here and fails the test.
  for (int i = 0; i < 10; ++i) {
    try {
      engine.frame(0.02f);
    } catch (const HookError& e) {
      return e;
    }
  }
  return std::nullopt;
}

TEST(HookError, NamesTheObjectsPathAndTheHook) {
  // awake and onEnable are not in the list because they run inside replaceActiveScene(), before
  // firstError() starts catching.
  for (const char* hook : {"start", "fixedUpdate", "update", "lateUpdate"}) {
    Engine engine;
    engine.replaceActiveScene("s", 0, [hook](Scene& s) {
      GameObject* root = s.createObject("Root");
      s.createObject("Leaf", &root->transform())->addComponent<Thrower>()->in = hook;
    });
    auto error = firstError(engine);
    ASSERT_TRUE(error) << hook;
    EXPECT_EQ(error->where(), "Root/Leaf");
    EXPECT_EQ(error->hook(), hook);
    // The original message comes through unchanged; the place and the hook are reported beside it,
    // not mixed into it.
    EXPECT_EQ(std::string(error->what()), std::string("boom in ") + hook);
  }
}

TEST(HookError, AHookRunFromAnotherNamesTheInnerOne) {
  Engine engine;
  engine.replaceActiveScene("s", 0, [](Scene& s) {
    GameObject* sleeper = s.createObject("Sleeper");
    sleeper->addComponent<Thrower>()->in = "onEnable";
    // Switched off while the scene is still being built, so its onEnable waits until Waker's first
    // update().
    sleeper->setActive(false);
    s.createObject("Waker")->addComponent<Thrower>()->wake = sleeper;
  });
  auto error = firstError(engine);
  ASSERT_TRUE(error);
  // Waker's update() is also on the call stack when this is thrown, yet the outer hook must not
  // replace the inner report.
  EXPECT_EQ(error->where(), "Sleeper");
  EXPECT_EQ(error->hook(), "onEnable");
}

TEST(HookError, ASceneBuilderThatThrowsNamesTheScene) {
  Engine engine;
  // The builder runs inside replaceActiveScene(), not in a frame, so the error is caught around
  // that call.
  try {
    engine.replaceActiveScene("Broken", 0, [](Scene&) { throw std::logic_error("no city"); });
    FAIL() << "nothing left the builder";
  } catch (const HookError& e) {
    EXPECT_EQ(e.where(), "scene Broken");
    EXPECT_EQ(e.hook(), "scene builder");
    EXPECT_STREQ(e.what(), "no city");
  }
}

// Starts in start() what `way` names; every route ends in an operation that throws.
class Scheduled : public Component {
 public:
  std::string_view way;
  // Counts update() calls for the predicate in ExplodeWhileWaiting().
  int frames = 0;
  void start() override {
    // The delay is longer than one 0.02 s frame, so the throw comes from a later call and not from
    // start() itself.
    if (way == "delayed call") Invoke(&Scheduled::Explode, 0.03f);
    if (way == "repeating call") InvokeRepeating(&Scheduled::Explode, 0.0f, 0.02f);
    if (way == "first step") StartSequence(&Scheduled::ExplodeAtOnce);
    if (way == "later step") StartSequence(&Scheduled::ExplodeAfterAWait);
    if (way == "wait predicate") StartSequence(&Scheduled::ExplodeWhileWaiting);
  }
  void update() override { ++frames; }
  void Explode() { throw std::runtime_error("fuse"); }
  Sequence ExplodeAtOnce() {
    Explode();
    // Never reached, but it makes this function a coroutine, so the exception is raised in a
    // sequence's body and not in a plain call.
    co_return;
  }
  Sequence ExplodeAfterAWait() {
    co_await WaitSeconds{0.03};
    Explode();
  }
  Sequence ExplodeWhileWaiting() {
    co_await WaitUntil{[this] {
      // Throws once two updates have been counted. Until then it returns false, which keeps the
      // sequence waiting, so the error can only come from the predicate.
      if (frames > 1) Explode();
      return false;
    }};
  }
};

TEST(HookError, DelayedCallsAndSequencesNameTheObjectAndTheOperation) {
  struct Case {
    const char* way;
    const char* hook;       // how the report begins
    const char* operation;  // the operation it names
  };
  for (Case c : {Case{"delayed call", "delayed call ", "Scheduled::Explode()"},
                 Case{"repeating call", "delayed call ", "Scheduled::Explode()"},
                 Case{"first step", "sequence ", "Scheduled::ExplodeAtOnce()"},
                 Case{"later step", "sequence ", "Scheduled::ExplodeAfterAWait()"},
                 Case{"wait predicate", "sequence ", "Scheduled::ExplodeWhileWaiting()"}}) {
    Engine engine;
    engine.replaceActiveScene("s", 0, [&c](Scene& s) {
      GameObject* root = s.createObject("Root");
      // `way` is set after addComponent() but in time for start(), which waits for the first
      // frame.
      s.createObject("Fuse", &root->transform())->addComponent<Scheduled>()->way = c.way;
    });
    auto error = firstError(engine);
    ASSERT_TRUE(error) << c.way;
    EXPECT_EQ(error->where(), "Root/Fuse") << c.way;
    // Only the beginning and the operation's name are checked, which leaves the rest of the text
    // free to differ.
    EXPECT_TRUE(error->hook().starts_with(c.hook)) << c.way << ": " << error->hook();
    EXPECT_NE(error->hook().find(c.operation), std::string::npos) << error->hook();
    EXPECT_STREQ(error->what(), "fuse");
    // A sequence that threw has ended; it does not throw again on the next frame.
    EXPECT_EQ(engine.scheduler().runningSequences(), 0u) << c.way;
  }
}

}  // namespace
