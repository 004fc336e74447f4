/*
 * Collects device events in a queue and folds them into one state per frame for game code to read.
 * The feeding methods only append to events_, apart from setAndroid. beginFrame then clears last
 * frame's edges, retires finished touches, replays the events in order and finally derives the
 * primary pointer from mouse and touches. Held flags, positions and axis values carry over between
 * frames, while edges last for one. Input reads the queue installed last through a plain pointer,
 * so that queue must outlive its use.
 */
#include "platform/input/Input.h"

namespace platform {

// Makes room for 256 events up front; clear() keeps the storage, so frames below that count need
// no further allocation.
InputQueue::InputQueue() { events_.reserve(256); }

void InputQueue::pointerDown(Vector2 p) { events_.push_back({Event::Kind::PointerDown, 0, p, 0}); }
void InputQueue::pointerMove(Vector2 p) { events_.push_back({Event::Kind::PointerMove, 0, p, 0}); }
void InputQueue::pointerUp(Vector2 p) { events_.push_back({Event::Kind::PointerUp, 0, p, 0}); }
void InputQueue::touchDown(int id, Vector2 p) {
  events_.push_back({Event::Kind::TouchDown, id, p, 0});
}
void InputQueue::touchMove(int id, Vector2 p) {
  events_.push_back({Event::Kind::TouchMove, id, p, 0});
}
void InputQueue::touchUp(int id, Vector2 p) { events_.push_back({Event::Kind::TouchUp, id, p, 0}); }
void InputQueue::touchCancel(int id, Vector2 p) {
  events_.push_back({Event::Kind::TouchCancel, id, p, 0});
}
// The key code travels in id and later indexes the key bitsets unchecked, so it must be below
// Key::Count.
void InputQueue::key(Key k, bool down) {
  events_.push_back({down ? Event::Kind::KeyDown : Event::Kind::KeyUp, static_cast<int>(k), {}, 0});
}
void InputQueue::back(bool down) {
  events_.push_back({down ? Event::Kind::BackDown : Event::Kind::BackUp, 0, {}, 0});
}
void InputQueue::gamepadButton(GamepadButton b, bool down) {
  events_.push_back({down ? Event::Kind::PadDown : Event::Kind::PadUp, static_cast<int>(b), {}, 0});
}
void InputQueue::gamepadAxis(GamepadAxis a, float value) {
  events_.push_back({Event::Kind::PadAxis, static_cast<int>(a), {}, value});
}
void InputQueue::gamepadConnected(bool connected) {
  events_.push_back({Event::Kind::PadConnected, connected ? 1 : 0, {}, 0});
}
void InputQueue::screenSize(int width, int height) {
  // The size rides in position as floats and is cast back to int in beginFrame.
  events_.push_back({Event::Kind::Screen, 0, Vector2(width, height), 0});
}
void InputQueue::focus(bool gained) {
  events_.push_back({gained ? Event::Kind::FocusGained : Event::Kind::FocusLost, 0, {}, 0});
}
// Bypasses the queue, so it shows in the state at once.
void InputQueue::setAndroid(bool android) { state_.isAndroid = android; }

void InputQueue::beginFrame() {
  InputState& s = state_;
  s.pointerDown = s.pointerUp = false;
  s.mouseDown = s.mouseUp = false;
  s.backDown = s.backReleased = false;
  s.focusLost = s.focusGained = false;
  s.keysDown.reset();
  s.keysUp.reset();
  s.padDown.reset();
  s.padUp.reset();

  // Touches that ended last frame leave; the rest stand still unless an event moves them.
  int kept = 0;
  // Compacts in place, keeping the order in which touches began: an ended 1 and a moving 2 become
  // just 2, Stationary, in slot 0.
  for (int i = 0; i < s.touchCount; ++i) {
    Touch t = s.touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.began = false;
    s.touches[kept++] = t;
  }
  s.touchCount = kept;
  // The live touch with this id; an ended one may share it in the frame the id comes back.
  auto findTouch = [&s](int id) -> Touch* {
    for (int i = 0; i < s.touchCount; ++i) {
      Touch& t = s.touches[i];
      if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    }
    return nullptr;
  };
  auto backKey = [this, &s](bool down) {
    // Escape and the back key share backHeld_, so with both pressed only the first press and the
    // first release count as edges.
    if (down && !backHeld_) s.backDown = true;
    if (!down && backHeld_) s.backReleased = true;
    backHeld_ = down;
  };

  for (const Event& e : events_) {
    switch (e.kind) {
      case Event::Kind::PointerDown:
        s.pointerDown = s.mouseDown = true;
        s.mouseHeld = true;
        s.pointerPosition = s.mousePosition = e.position;
        break;
      case Event::Kind::PointerMove:
        s.pointerPosition = s.mousePosition = e.position;
        break;
      case Event::Kind::PointerUp:
        s.pointerUp = s.mouseUp = true;
        s.mouseHeld = false;
        s.pointerPosition = s.mousePosition = e.position;
        break;
      case Event::Kind::TouchDown:
        // A second down for a live id is ignored. Touches that ended in this frame still fill a
        // slot, and a touch dropped for lack of room leaves its later moves and lift with nothing
        // to change.
        if (!findTouch(e.id) && s.touchCount < InputState::kMaxTouches) {
          s.touches[static_cast<size_t>(s.touchCount++)] =
              Touch{e.id, e.position, TouchPhase::Began, true};
        }
        break;
      case Event::Kind::TouchMove:
        if (Touch* t = findTouch(e.id)) {
          t->position = e.position;
          // A touch that lands and moves in one frame stays Began, so its start is not lost.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case Event::Kind::TouchUp:
        if (Touch* t = findTouch(e.id)) {
          t->position = e.position;
          t->phase = TouchPhase::Ended;
        }
        break;
      case Event::Kind::TouchCancel:
        if (Touch* t = findTouch(e.id)) {
          t->position = e.position;
          t->phase = TouchPhase::Canceled;
        }
        break;
      case Event::Kind::KeyDown:
        // Only a change of the held bit makes an edge, so key repeat does not. Down and up in one
        // frame set both edges and leave held false.
        if (!s.keysHeld[e.id]) s.keysDown[e.id] = true;
        s.keysHeld[e.id] = true;
        if (e.id == static_cast<int>(Key::Escape)) backKey(true);
        break;
      case Event::Kind::KeyUp:
        if (s.keysHeld[e.id]) s.keysUp[e.id] = true;
        s.keysHeld[e.id] = false;
        if (e.id == static_cast<int>(Key::Escape)) backKey(false);
        break;
      case Event::Kind::BackDown:
        backKey(true);
        break;
      case Event::Kind::BackUp:
        backKey(false);
        break;
      case Event::Kind::FocusLost:
        if (!s.inBackground) s.focusLost = true;
        s.inBackground = true;
        break;
      case Event::Kind::FocusGained:
        if (s.inBackground) s.focusGained = true;
        s.inBackground = false;
        break;
      case Event::Kind::PadDown:
        if (!s.padHeld[e.id]) s.padDown[e.id] = true;
        s.padHeld[e.id] = true;
        break;
      case Event::Kind::PadUp:
        if (s.padHeld[e.id]) s.padUp[e.id] = true;
        s.padHeld[e.id] = false;
        break;
      case Event::Kind::PadAxis:
        s.padAxes[e.id] = e.value;
        break;
      case Event::Kind::PadConnected:
        s.gamepadConnected = e.id != 0;
        if (!s.gamepadConnected) {
          // Buttons held at the disconnect are dropped without a padUp edge.
          s.padHeld.reset();
          s.padAxes.fill(0);
        }
        break;
      case Event::Kind::Screen:
        s.screenWidth = static_cast<int>(e.position.x);
        s.screenHeight = static_cast<int>(e.position.y);
        break;
    }
  }
  events_.clear();

  // The first touch drives the primary pointer as well as the mouse does. A touch that began
  // right behind an ending first one (the same finger id back at once, or a quick second tap)
  // takes the pointer over in this frame, as it will be the first touch from the next one on.
  bool touchHeld = false;
  if (s.touchCount > 0) {
    const Touch& first = s.touches[0];
    const bool firstEnded = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
    const Touch* next =
        firstEnded && s.touchCount > 1 && s.touches[1].began ? &s.touches[1] : nullptr;
    // If the first finger lifts while a second lands and stays, pointerUp, pointerDown and
    // pointerHeld all come out true, at the second finger's position.
    s.pointerPosition = next ? next->position : first.position;
    if (first.began || next) s.pointerDown = true;  // even if it ended in this frame
    if (firstEnded) s.pointerUp = true;
    touchHeld = !firstEnded || next;
  }
  // Rebuilt each frame from both sources, so releasing the mouse does not end the hold while the
  // first touch is down.
  s.pointerHeld = s.mouseHeld || touchHeld;
}

namespace {
InputQueue* installedInput = nullptr;
}  // namespace

void InputQueue::install(InputQueue* queue) { installedInput = queue; }
InputQueue* InputQueue::installed() { return installedInput; }

const InputState& Input::state() {
  // Used when no queue is installed, so callers still get a valid reference: nothing pressed and a
  // 1280 by 720 screen.
  static const InputState none{};
  return installedInput ? installedInput->state() : none;
}

}  // namespace platform
