// A frame's input state from the device events since the last frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace platform;

TEST(InputQueueTest, PointerAndBackKeyEdgesLastOneFrame) {
  InputQueue q;
  q.pointerDown({10, 20});
  q.key(Key::Escape, true);
  q.beginFrame();
  EXPECT_TRUE(q.state().pointerDown);
  EXPECT_TRUE(q.state().pointerHeld);
  EXPECT_TRUE(q.state().backDown);
  EXPECT_EQ(q.state().pointerPosition, Vector2(10, 20));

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
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(q.state().touches[1].phase, TouchPhase::Moved);
  EXPECT_TRUE(q.state().pointerUp);

  q.beginFrame();
  ASSERT_EQ(q.state().touchCount, 1);
  EXPECT_EQ(q.state().touches[0].id, 9);
  EXPECT_EQ(q.state().touches[0].phase, TouchPhase::Stationary);
}
