#include "frontend/LevelSelection_WD.h"

#include <string>

#include "frontend/ScreenControls.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenes/SceneManager.h"
#include "state/PrefKeys.h"

using frontend::setActive;
using platform::Prefs;
using platform::SceneManager;

void LevelSelection_WD::awake() {
  platform::Log::line("Levlssss" + std::to_string(Prefs::GetInt(prefkeys::LevelOpen)));
  if (Prefs::GetInt(prefkeys::LevelOpen) <= 0) Prefs::SetInt(prefkeys::LevelOpen, 1);
  if (Prefs::GetInt(prefkeys::LevelOpen) >= 2) Prefs::SetInt(prefkeys::LevelOpen, 2);
  levelOpen = Prefs::GetInt(prefkeys::LevelOpen);
  platform::Log::line(std::to_string(levelOpen));
}

void LevelSelection_WD::update() {
  if (platform::Input::backKeyReleased()) {
    frontend::click(*this, buttonSound);
    if (platform::Input::isAndroid())
      SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() - 1);
  }
  for (int i = 0; i < levelOpen; ++i) frontend::openButton(frontend::element(levelsContent, i));
}

void LevelSelection_WD::ChangeScene(std::string sceneName) {
  frontend::click(*this, buttonSound);
  SceneManager::LoadScene(sceneName);
}

void LevelSelection_WD::OnBtnBack() {
  frontend::click(*this, buttonSound);
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() - 1);
}

void LevelSelection_WD::OnLoading() {
  setActive(bg, false);
  setActive(scroll, false);
  setActive(btns, false);
}
