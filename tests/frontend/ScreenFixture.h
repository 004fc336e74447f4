#pragma once
// The front-end screens as a player meets them: the real scenes of the scene list, the runtime
// with every service, a fresh in-memory store, the in-process host (it records
// every call; hooks play the player's answers) and the audio recorder. Presses go through the
// pointer at a button's rectangle on screen, so the hit-testing of the real layout decides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Scenes.h"
#include "frontend/CameraController_KP.h"
#include "host/AndroidTool.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/java/InProcessHostBridge.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Ui.h"
#include "state/GlobalScripts.h"
#include "state/SceneList.h"

namespace fronttest {

using Call = platform::InProcessHostBridge::Call;
using Calls = std::vector<Call>;

inline constexpr float kDt = 0.02f;

class ScreenFixture {
 public:
  platform::MemoryPreferenceStore prefs;
  platform::InProcessHostBridge host;
  platform::AudioRecorder audio;
  platform::LogCapture log;
  std::unique_ptr<platform::Runtime> runtime;
  platform::Engine* engine = nullptr;  // the runtime's

  // `registerScenes` fills the scene list; the engine starts on nothing until `open`.
  explicit ScreenFixture(const std::function<void(platform::SceneManager&)>& registerScenes) {
    platform::Prefs::install(&prefs);
    AndroidTool::setBridge(&host);
    platform::AudioOutput::install(&audio);
    runtime = std::make_unique<platform::Runtime>();
    engine = &runtime->engine();
    registerScenes(runtime->scenes());
    // Process-wide state as a freshly started program has it.
    GlobalScripts::CurrLevelIndex = 0;
    CameraController_KP::count = 0;
  }
  ~ScreenFixture() {
    runtime.reset();
    platform::AudioOutput::install(nullptr);
    AndroidTool::setBridge(nullptr);
    platform::Prefs::install(nullptr);
    platform::Time::timeScale = 1;
  }

  void frame() { engine->frame(kDt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kDt))); }

  // Loads a scene at once and runs its first frame.
  void open(std::string_view name) {
    runtime->scenes().load(name);
    frame();
    ASSERT_EQ(sceneName(), name);
  }

  std::string sceneName() const { return runtime->scenes().currentName(); }
  platform::Scene& scene() { return engine->activeScene(); }

  // An object of the current scene by its path from a root ("Canvas/Levels/Level3/Lock/Video").
  platform::GameObject* object(std::string_view path) {
    std::string_view rest = path;
    platform::Transform* at = nullptr;
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string_view name = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      if (!at) {
        for (platform::GameObject* root : scene().roots())
          if (root->name() == name) at = &root->transform();
      } else {
        at = at->find(name);
      }
      if (!at) {
        ADD_FAILURE() << "no object " << path;
        return nullptr;
      }
    }
    return at ? &at->gameObject() : nullptr;
  }

  template <class T>
  T* component(std::string_view path) {
    platform::GameObject* o = object(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  bool active(std::string_view path) {
    platform::GameObject* o = object(path);
    return o && o->activeInHierarchy();
  }

  // Presses the button at `path` as a finger would: down and up at the middle of its rectangle
  // in one frame. Fails if the button is off screen or another element covers it.
  void tap(std::string_view path) {
    platform::GameObject* o = object(path);
    ASSERT_NE(o, nullptr);
    auto* button = o->getComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << path << " is not a button";
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is not shown";
    const platform::ScreenRect rect = platform::RectTransform::ensure(*o).screenRect();
    const platform::Vector2 at = rect.center();
    const platform::InputState& input = platform::Input::state();
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < static_cast<float>(input.screenWidth) &&
                at.y < static_cast<float>(input.screenHeight))
        << path << " is off screen";
    ASSERT_EQ(platform::UiSystem::buttonAt(at), button) << path << " is covered";
    runtime->input().pointerDown(at);
    runtime->input().pointerUp(at);
    frame();
  }

  // The back key (Escape) pressed and released within one frame.
  void backKey() {
    runtime->input().back(true);
    runtime->input().back(false);
    frame();
  }

  int clicks() const { return audio.count("click", platform::AudioEvent::Kind::OneShot); }

  // The host plays a player who watches every rewarded video to the end.
  void watchVideos() {
    host.setHook("GameVideo1", [this](const Call& call) {
      host.sendMessage(std::string(AndroidTool::objName), "AdSuccessCallBack", call.args.at(0));
    });
  }
  // The host reports this channel when asked.
  void channel(const std::string& name) {
    host.setHook("Version", [this, name](const Call&) {
      host.sendMessage(std::string(AndroidTool::objName), "SetVersion", name);
    });
  }
};

// The five front-end scenes at their list positions, with a stand-in for the city scene (a
// root named "City") whose preparation is `cityPrepare`: none makes it load instantly.
inline void registerFrontEnd(platform::SceneManager& scenes,
                             platform::SceneManager::Prepare cityPrepare = {}) {
  scenes.add(std::string(scenelist::MainMenuName), content::buildMainMenuScene);
  scenes.add(std::string(scenelist::PlayerSelectionName), content::buildPlayerSelectionScene);
  scenes.add(std::string(scenelist::MissionSelectionName), content::buildMissionSelectionScene);
  scenes.add(std::string(scenelist::MissionOneLevelsName), content::buildMissionOneLevelsScene);
  scenes.add(
      std::string(scenelist::TheCityName), [](platform::Scene& s) { s.createObject("City"); },
      std::move(cityPrepare));
  scenes.add(std::string(scenelist::MissionTwoLevelsName), content::buildMissionTwoLevelsScene);
}

}  // namespace fronttest
