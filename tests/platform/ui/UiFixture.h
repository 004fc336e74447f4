#pragma once
// A small world for user-interface tests: the runtime (its UI system), helpers that place
// elements by their screen rectangle on a canvas of scale 1, and pointer scripts.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Ui.h"

namespace platform::test {

struct PointerStep {
  enum Kind { Down, Up, Tap, Move, Hold } kind;
  Vector2 at{0};
  static PointerStep down(Vector2 p) { return {Down, p}; }
  static PointerStep up(Vector2 p) { return {Up, p}; }
  static PointerStep tap(Vector2 p) { return {Tap, p}; }  // down and up within one frame
  static PointerStep move(Vector2 p) { return {Move, p}; }
  static PointerStep hold() { return {Hold, {}}; }
};

// One finger's event; the fixture feeds a frame's worth of them, then runs the frame.
struct FingerEvent {
  enum Kind { Down, Move, Up, Cancel, MouseDown, MouseUp } kind;
  int id = 0;  // touches only
  Vector2 at{0};
};

class UiFixture {
 public:
  Runtime runtime;
  Engine& engine = runtime.engine();
  UiSystem& system = runtime.ui();

  void build(const std::function<void(Scene&)>& fill) { engine.replaceActiveScene("ui", 0, fill); }

  void screen(int width, int height) {
    runtime.input().screenSize(width, height);
    engine.frame(0.02f);
  }

  // One frame per step.
  void play(std::initializer_list<PointerStep> steps) { play(std::vector<PointerStep>(steps)); }
  void play(const std::vector<PointerStep>& steps) {
    for (const PointerStep& step : steps) {
      InputQueue& in = runtime.input();
      switch (step.kind) {
        case PointerStep::Down:
          in.pointerDown(step.at);
          break;
        case PointerStep::Up:
          in.pointerUp(step.at);
          break;
        case PointerStep::Tap:
          in.pointerDown(step.at);
          in.pointerUp(step.at);
          break;
        case PointerStep::Move:
          in.pointerMove(step.at);
          break;
        case PointerStep::Hold:
          break;
      }
      engine.frame(0.02f);
    }
  }
  void fingers(const std::vector<FingerEvent>& events) {
    InputQueue& in = runtime.input();
    for (const FingerEvent& e : events) {
      switch (e.kind) {
        case FingerEvent::Down:
          in.touchDown(e.id, e.at);
          break;
        case FingerEvent::Move:
          in.touchMove(e.id, e.at);
          break;
        case FingerEvent::Up:
          in.touchUp(e.id, e.at);
          break;
        case FingerEvent::Cancel:
          in.touchCancel(e.id, e.at);
          break;
        case FingerEvent::MouseDown:
          in.pointerDown(e.at);
          break;
        case FingerEvent::MouseUp:
          in.pointerUp(e.at);
          break;
      }
    }
    engine.frame(0.02f);
  }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(0.02f);
  }

  GameObject* canvas(Scene& s, std::string name) {
    GameObject* o = s.createObject(std::move(name));
    o->addComponent<Canvas>();
    RectTransform::ensure(*o);
    return o;
  }
  // An element whose rectangle is `r` on a scale-1 canvas when its parent fills the screen.
  GameObject* element(Scene& s, std::string name, GameObject* parent, ScreenRect r) {
    GameObject* o = s.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    RectTransform::ensure(*o).anchorAt({0, 0}, {r.x, r.y}, {r.width, r.height});
    return o;
  }
  Button* button(Scene& s, std::string name, GameObject* parent, ScreenRect r) {
    GameObject* o = element(s, std::move(name), parent, r);
    o->addComponent<Image>();
    return o->addComponent<Button>();
  }
  Image* image(Scene& s, std::string name, GameObject* parent, ScreenRect r) {
    return element(s, std::move(name), parent, r)->addComponent<Image>();
  }
  Text* text(Scene& s, std::string name, GameObject* parent, ScreenRect r) {
    return element(s, std::move(name), parent, r)->addComponent<Text>();
  }
};

}  // namespace platform::test
