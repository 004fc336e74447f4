/*
 * Brings the stored mission count into range once, then opens that many mission buttons on each
 * frame. Pressing one passes its scene name to ChangeScene, while the back button and the back key
 * go to the scene before this one in the scene list.
 */
#include "frontend/LevelSelection_WD.h"

#include <string>

#include "frontend/ScreenControls.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenes/SceneManager.h"
#include "state/PrefKeys.h"
#include "state/SceneRefs.h"

using platform::Prefs;
using platform::SceneManager;
using state::setActive;

void LevelSelection_WD::awake() {
  platform::Log::line("Levlssss" + std::to_string(Prefs::GetInt(prefkeys::LevelOpen)));
  // Raises a missing or non-positive value to 1 and lowers anything above 2 to 2, so a stored 0
  // becomes 1 and a stored 7 becomes 2. The result is saved as well as kept in levelOpen.
  if (Prefs::GetInt(prefkeys::LevelOpen) <= 0) Prefs::SetInt(prefkeys::LevelOpen, 1);
  if (Prefs::GetInt(prefkeys::LevelOpen) >= 2) Prefs::SetInt(prefkeys::LevelOpen, 2);
  levelOpen = Prefs::GetInt(prefkeys::LevelOpen);
  platform::Log::line(std::to_string(levelOpen));
}

void LevelSelection_WD::update() {
  if (platform::Input::backKeyReleased()) {
    state::playOneShotOn(*this, buttonSound);
    // The click sounds on every platform, but only Android leaves the scene on this key.
    if (platform::Input::isAndroid())
      SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() - 1);
  }
  for (int i = 0; i < levelOpen; ++i) frontend::openButton(state::element(levelsContent, i));
}

void LevelSelection_WD::ChangeScene(const std::string& sceneName) {
  state::playOneShotOn(*this, buttonSound);
  SceneManager::LoadScene(sceneName);
}

void LevelSelection_WD::OnBtnBack() {
  state::playOneShotOn(*this, buttonSound);
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() - 1);
}

void LevelSelection_WD::OnLoading() {
  // Only hides the grid's parts; the scene change itself is made by ChangeScene.
  setActive(bg, false);
  setActive(scroll, false);
  setActive(btns, false);
}

void LevelSelection_WD::checkSetup(platform::SetupCheck& check) const {
  check.require(buttonSound, "buttonSound");
  check.require(bg, "bg");
  check.require(scroll, "scroll");
  check.require(btns, "btns");
  // Two roots match the upper limit that awake puts on levelOpen, so the loop in update has a root
  // for each open mission.
  check.requireFilled(levelsContent, "levelsContent", 2);
}
