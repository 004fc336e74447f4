// User-interface hit-testing: one press (pointer down in one frame, up in the next: two hit
// tests and the click) against a screen of 200 labelled buttons, aimed at the button drawn
// first, so every element drawn above it is tried each time; and the frames of play, with one
// finger held on a button and two more going down and up on others while it is held.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Ui.h"

namespace {

using namespace platform;

constexpr int kButtons = 200;

// A screen of kButtons labelled buttons in rows of 20, 60 units apart, from (20, 20) up, with
// the UI system running and a count of the clicks.
struct ButtonScreen {
  Runtime runtime;
  Engine& engine = runtime.engine();
  UiSystem& ui = runtime.ui();
  int clicks = 0;

  ButtonScreen() {
    engine.replaceActiveScene("bench", 0, [&](Scene& s) {
      GameObject* canvas = s.createObject("Canvas");
      canvas->addComponent<Canvas>();
      GameObject* panel = s.createObject("Panel", &canvas->transform());
      RectTransform::ensure(*panel).stretch(20);
      panel->addComponent<Image>();
      for (int i = 0; i < kButtons; ++i) {
        GameObject* b = s.createObject("Button" + std::to_string(i), &panel->transform());
        RectTransform::ensure(*b).anchorAt({0, 0}, {(i % 20) * 60.0f, (i / 20) * 60.0f}, {56, 56});
        b->addComponent<Image>();
        b->addComponent<Button>()->onClick.add([this] { ++clicks; });
        GameObject* label = s.createObject("Label", &b->transform());
        RectTransform::ensure(*label).stretch(4);
        label->addComponent<Text>()->setText(std::to_string(i));
      }
    });
    engine.frame(0.02f);
  }

  // One frame's input phase: the queued events become the input, the UI hit-tests them.
  void inputPhase() {
    runtime.input().beginFrame();
    ui.afterInput();
  }

  // Runs `iteration` once to warm up, then measures it: allocations per iteration as a counter,
  // and an error unless each iteration clicked `clicksEach` times.
  template <class F>
  void measure(benchmark::State& state, F&& iteration, int clicksEach) {
    iteration();  // scratch buffers reach their size
    const uint64_t allocsBefore = bench::allocationCount();
    const int clicksBefore = clicks;
    for (auto _ : state) iteration();
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - allocsBefore) /
                           static_cast<double>(state.iterations()));
    if (clicks - clicksBefore != clicksEach * static_cast<int>(state.iterations()))
      state.SkipWithError("a click was missed");
  }
};

void BM_ButtonHitTest(benchmark::State& state) {
  ButtonScreen screen;
  InputQueue& input = screen.runtime.input();
  const Vector2 target{20 + 28, 20 + 28};  // Button0, under everything else in the list
  auto press = [&] {
    input.pointerDown(target);
    screen.inputPhase();
    input.pointerUp(target);
    screen.inputPhase();
  };
  screen.measure(state, press, 1);
}
BENCHMARK(BM_ButtonHitTest);

// Per iteration, four frames with a finger held on Button0 (moving a little each frame, as a
// thumb on a joystick does) while fingers 2 and 3 tap two buttons drawn later.
void BM_HeldFingerBesideTaps(benchmark::State& state) {
  ButtonScreen screen;
  InputQueue& input = screen.runtime.input();
  const Vector2 held{48, 48}, first{20 + 60 * 5 + 28, 48}, second{20 + 60 * 3 + 28, 20 + 60 + 28};
  input.touchDown(1, held);
  auto frames = [&] {
    const Vector2 steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int f = 0; f < 4; ++f) {
      input.touchMove(1, held + steps[f]);
      if (f == 0) input.touchDown(2, first);
      if (f == 1) input.touchDown(3, second);
      if (f == 2) input.touchUp(2, first);
      if (f == 3) input.touchUp(3, second);
      screen.inputPhase();
    }
  };
  screen.measure(state, frames, 2);
}
BENCHMARK(BM_HeldFingerBesideTaps);

}  // namespace
