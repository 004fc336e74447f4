/*
 * Runs the second mission's level grid, from stored progress to the city load. start clamps the
 * progress and opens that many buttons, and a press passes through levelButton, which records the
 * level index before LoadScene steps the loading bar. The back key and the on-screen back button
 * are handled separately, by update and OnBtnBack.
 */
#include "frontend/MissionTwoSelection_KP.h"

#include <string>

#include "frontend/CityLoading.h"
#include "frontend/ScreenControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenes/SceneManager.h"
#include "state/GlobalScripts.h"
#include "state/PrefKeys.h"
#include "state/SceneList.h"
#include "state/SceneRefs.h"

using platform::Prefs;
using platform::SceneManager;
using state::element;

void MissionTwoSelection_KP::start() {
  platform::Time::timeScale = 1;
  // Logged before the clamp, so the line shows the value as it was stored.
  platform::Log::line("Open Truck2 Level: " + std::to_string(Prefs::GetInt(prefkeys::Tank2)));
  if (Prefs::GetInt(prefkeys::Tank2) <= 0) Prefs::SetInt(prefkeys::Tank2, 1);
  // Bounds the loop and the highlight index below: a stored 8 becomes 5, which opens indices 0 to
  // 4 and highlights index 4.
  if (Prefs::GetInt(prefkeys::Tank2) >= 5) Prefs::SetInt(prefkeys::Tank2, 5);
  levelOpen = Prefs::GetInt(prefkeys::Tank2);
  frontend::setHighlight(element(levelsContent, levelOpen - 1), true);
  for (int i = 0; i < levelOpen; ++i) {
    platform::GameObject* level = element(levelsContent, i);
    frontend::openButton(level);
    // All is set by levelButton when the fifth level is chosen; once progress is also 5, this
    // undoes the highlight set before the loop.
    if (Prefs::GetInt(prefkeys::Tank2) == 5 && Prefs::GetInt(prefkeys::All) == 1)
      frontend::setHighlight(level, false);
  }
}

void MissionTwoSelection_KP::update() {
  if (!platform::Input::backKeyReleased()) return;
  state::playOneShotOn(*this, buttonSound);
  // The sound plays on every platform, but only Android leaves the screen.
  if (platform::Input::isAndroid()) SceneManager::LoadScene(scenelist::PlayerSelection);
}

void MissionTwoSelection_KP::OnBtnBack() {
  state::playOneShotOn(*this, buttonSound);
  SceneManager::LoadScene(scenelist::PlayerSelectionName);
}

void MissionTwoSelection_KP::levelButton(int32_t n) {
  state::playOneShotOn(*this, buttonSound);
  state::setActive(loading, true);
  // Button 1 gives 5 + 1 - 1 = 5 and button 6 gives 10; it is set before the sequence starts so
  // that the city load finds the new choice.
  GlobalScripts::CurrLevelIndex = kFirstLevelIndex + n - 1;
  // Recorded on the press, not on finishing the level.
  if (n == 5) Prefs::SetInt(prefkeys::All, 1);
  StartSequence(&MissionTwoSelection_KP::LoadScene);
}

void MissionTwoSelection_KP::OnBtnLevel1() { levelButton(1); }
void MissionTwoSelection_KP::OnBtnLevel2() { levelButton(2); }
void MissionTwoSelection_KP::OnBtnLevel3() { levelButton(3); }
void MissionTwoSelection_KP::OnBtnLevel4() { levelButton(4); }
void MissionTwoSelection_KP::OnBtnLevel5() { levelButton(5); }
void MissionTwoSelection_KP::OnBtnLevel6() { levelButton(6); }

// The same sequence as MissionOneSelection_KP's, copied on purpose: Clang 14 cannot compile one
// shared coroutine for both grids with the fuzzing build's instrumentation at -O2.
platform::Sequence MissionTwoSelection_KP::LoadScene() {
  co_await platform::WaitFrame{};
  std::shared_ptr<platform::AsyncLoad> load = frontend::beginCityLoad();
  if (!load) co_return;
  // Ends when the city scene replaces this one and takes this screen with it.
  while (!load->isDone()) {
    frontend::stepCityLoad(*load, myslider);
    co_await platform::WaitFrame{};
  }
}

void MissionTwoSelection_KP::OnLoading() { SceneManager::LoadScene(scenelist::TheCityName); }

void MissionTwoSelection_KP::checkSetup(platform::SetupCheck& check) const {
  check.require(loading, "loading");
  check.require(buttonSound, "buttonSound");
  check.require(myslider, "myslider");
  check.requireFilled(levelsContent, "levelsContent", 6);
}
