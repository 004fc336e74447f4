// User-interface hit-testing: one press (pointer down in one frame, up in the next: two hit
// tests and the click) against a screen of 200 labelled buttons, aimed at the button drawn
// first, so every element drawn above it is tried each time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace {

using namespace platform;

constexpr int kButtons = 200;

void BM_ButtonHitTest(benchmark::State& state) {
  Engine engine;
  UiSystem ui;
  engine.addSystem(&ui, UiSystem::kPriority);
  int clicks = 0;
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
      b->addComponent<Button>()->onClick.add([&clicks] { ++clicks; });
      GameObject* label = s.createObject("Label", &b->transform());
      RectTransform::ensure(*label).stretch(4);
      label->addComponent<Text>()->setText(std::to_string(i));
    }
  });
  engine.frame(0.02f);
  InputQueue& input = engine.input();
  const Vector2 target{20 + 28, 20 + 28};  // Button0, under everything else in the list

  auto press = [&] {
    input.pointerDown(target);
    input.beginFrame();
    ui.afterInput();
    input.pointerUp(target);
    input.beginFrame();
    ui.afterInput();
  };
  press();  // warm-up: scratch buffers reach their size
  const uint64_t allocsBefore = bench::allocationCount();
  const int clicksBefore = clicks;
  for (auto _ : state) press();
  state.counters["allocs_per_press"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - allocsBefore) / static_cast<double>(state.iterations()));
  if (clicks - clicksBefore != static_cast<int>(state.iterations())) state.SkipWithError("press missed");
  engine.removeSystem(&ui);
}
BENCHMARK(BM_ButtonHitTest);

}  // namespace
