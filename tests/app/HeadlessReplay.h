#pragma once
// Runs the App in process with no window, replaying a hand-written script over a scene the test
// builds from a canvas and buttons.
#include <string>

#include "app/AppConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "tests/app/Program.h"

namespace app::test {

// A headless run that keeps its data in `dir` and replays `script` (replay lines: "press Play",
// "wait 1") written to a file there as script.txt.
inline AppConfig headlessReplay(const TempDir& dir, const std::string& script) {
  writeFile(dir / "script.txt", script);
  AppConfig config;
  config.headless = true;
  config.dataDir = dir.path();
  config.replay = dir / "script.txt";
  return config;
}

// A canvas over the whole screen.
inline platform::GameObject* addCanvas(platform::Scene& scene) {
  platform::GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<platform::Canvas>();
  platform::RectTransform::ensure(*canvas).stretch();
  return canvas;
}

// A button drawn as an image under `parent`, placed as RectTransform::anchorAt places it.
inline platform::Button* addButton(platform::Scene& scene, const char* name,
                                   platform::GameObject& parent, platform::Vector2 anchor,
                                   platform::Vector2 position, platform::Vector2 size) {
  platform::GameObject* button = scene.createObject(name, &parent.transform());
  platform::RectTransform::ensure(*button).anchorAt(anchor, position, size);
  button->addComponent<platform::Image>();
  return button->addComponent<platform::Button>();
}

}  // namespace app::test
