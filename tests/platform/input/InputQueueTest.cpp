// A frame's input state from the device events since the last frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace platform;

TEST(InputQueueTest, PointerAndBackKeyEdgesLastOneFrame) {
  InputQueue q;
  q.pointerDown({10, 20});
  q.key(Key::Escape, true);
  // Events only collect in the queue until beginFrame turns them into the state that the checks
  // read.
  q.beginFrame();
  EXPECT_TRUE(q.state().pointerDown);
  EXPECT_TRUE(q.state().pointerHeld);
  EXPECT_TRUE(q.state().backDown);
  EXPECT_EQ(q.state().pointerPosition, Vector2(10, 20));

  // A move is not a press: the held flag carries over while the down edge from the last frame is
  // cleared.
  q.pointerMove({30, 40});
  q.beginFrame();
  EXPECT_FALSE(q.state().pointerDown);
  EXPECT_TRUE(q.state().pointerHeld);
  EXPECT_FALSE(q.state().backDown);
  EXPECT_TRUE(q.state().keysHeld[static_cast<size_t>(Key::Escape)]);

  q.pointerUp({30, 40});
  q.key(Key::Escape, false);
  q.beginFrame();
  EXPECT_TRUE(q.state().pointerUp);
  EXPECT_FALSE(q.state().pointerHeld);
  EXPECT_TRUE(q.state().backReleased);
}

TEST(InputQueueTest, TouchesKeepIdsAndTheFirstDrivesThePrimaryPointer) {
  InputQueue q;
  q.touchDown(7, {100, 100});
  q.touchDown(9, {500, 300});
  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 2);
  EXPECT_TRUE(q.state().pointerDown);
  EXPECT_EQ(q.state().touches[1].id, 9);

  q.touchMove(9, {520, 310});
  q.touchUp(7, {100, 100});
  q.beginFrame();
  // A lifted touch keeps its place for the frame that reports it as Ended, so touch 9 is still at
  // index 1.
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(q.state().touches[1].phase, TouchPhase::Moved);
  // The pointer is released although finger 9 is still down, because it follows the first touch
  // and does not pass to another.
  EXPECT_TRUE(q.state().pointerUp);

  // Now the ended touch is dropped and touch 9 moves from index 1 to 0. A finger must be followed
  // by its id, not its index.
  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 1);
  EXPECT_EQ(q.state().touches[0].id, 9);
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Stationary);
}

TEST(InputQueueTest, ATapWithinOneFrameIsBothAPressAndARelease) {
  InputQueue q;
  q.touchDown(0, {200, 100});
  q.touchUp(0, {200, 100});
  q.beginFrame();
  EXPECT_TRUE(q.state().pointerDown)
      << "a button pressed and released between two frames still clicks";
  EXPECT_TRUE(q.state().pointerUp);
  // Held describes the end of the frame, when the finger is already up, while the two edges record
  // what happened during it.
  EXPECT_FALSE(q.state().pointerHeld);
  EXPECT_EQ(q.state().pointerPosition, Vector2(200, 100));
  ASSERT_EQ(q.state().touchCount, 1);
  // One entry has room for one phase, and Ended wins over Began. The press shows only in
  // pointerDown.
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Ended);
  q.beginFrame();
  EXPECT_EQ(q.state().touchCount, 0);
  EXPECT_FALSE(q.state().pointerDown);
}

TEST(InputQueueTest, AnIdReusedRightAfterItsReleaseIsANewTouch) {
  // The app hands out the lowest free finger id, so a quick second tap reuses the first one's.
  InputQueue q;
  q.touchDown(0, {10, 10});
  q.beginFrame();
  q.touchUp(0, {10, 10});
  // The old touch still has to be reported as Ended, so the same id takes two entries this frame,
  // the ended one first.
  q.touchDown(0, {300, 40});
  // The move belongs to the new touch. It updates the position from 300 to 310 but leaves the
  // phase at Began.
  q.touchMove(0, {310, 40});
  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 2);
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(q.state().touches[1].id, 0);
  EXPECT_EQ(q.state().touches[1].phase, TouchPhase::Began);
  EXPECT_EQ(q.state().touches[1].position, Vector2(310, 40));
  // All three flags hold at once: the old finger went up, the new one came down, and it is still
  // down as the frame ends.
  EXPECT_TRUE(q.state().pointerUp);
  EXPECT_TRUE(q.state().pointerDown);
  EXPECT_TRUE(q.state().pointerHeld);
  EXPECT_EQ(q.state().pointerPosition, Vector2(310, 40));

  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 1);
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Stationary);
  EXPECT_TRUE(q.state().pointerHeld);
  EXPECT_FALSE(q.state().pointerDown);
  q.touchUp(0, {310, 40});
  q.beginFrame();
  EXPECT_TRUE(q.state().pointerUp);
  EXPECT_FALSE(q.state().pointerHeld);
}

TEST(InputQueueTest, TouchesBeyondTheTenthAreIgnoredAndTheRestKeepTheirIds) {
  InputQueue q;
  // Ids 0 to 9 fill the ten places, and 10 and 11 are turned away.
  for (int id = 0; id < 12; ++id) q.touchDown(id, {static_cast<float>(id), 0});
  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, InputState::kMaxTouches);
  EXPECT_EQ(q.state().touches[9].id, 9);
  // Later events of a refused finger must not bring it in, even when a place comes free in the
  // same frame.
  q.touchMove(11, {50, 50});
  q.touchUp(3, {3, 0});
  // The first frame reports touch 3 as Ended and the second drops it, which leaves nine.
  q.beginFrame();
  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 9);
  // The entries after touch 3 have closed up, so the newcomer goes to the end, at index 9.
  q.touchDown(12, {7, 7});
  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 10);
  EXPECT_EQ(q.state().touches[9].id, 12);
}

TEST(InputQueueTest, TheBackKeyHasEdgesLikeAnyKeyWhetherItComesAsEscapeOrAsTheDeviceKey) {
  struct Case {
    const char* name;
    bool android;
    bool asEscape;
  };
  for (Case c : {Case{"desktop Escape", false, true}, Case{"Android back key", true, false},
                 Case{"Android keyboard Escape", true, true}}) {
    SCOPED_TRACE(c.name);
    InputQueue q;
    q.setAndroid(c.android);
    // The same sequence goes in through either call, so both must give the same edges on either
    // platform setting.
    auto press = [&](bool down) {
      if (c.asEscape)
        q.key(Key::Escape, down);
      else
        q.back(down);
    };
    press(false);  // released after the window got focus: it was never pressed here
    q.beginFrame();
    EXPECT_FALSE(q.state().backReleased);
    press(true);
    press(true);  // a repeat while held
    q.beginFrame();
    EXPECT_TRUE(q.state().backDown);
    // This repeat comes in a later frame than the press, so the queue must remember across frames
    // that the key is down.
    press(true);
    q.beginFrame();
    EXPECT_FALSE(q.state().backDown) << "held, not pressed again";
    press(false);
    q.beginFrame();
    EXPECT_TRUE(q.state().backReleased);
    EXPECT_FALSE(q.state().backDown);
    EXPECT_EQ(q.state().isAndroid, c.android);
  }
}
