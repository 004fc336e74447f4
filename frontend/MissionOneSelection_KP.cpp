/*
 * Turns stored progress into an open level grid and a press on it into a city load. start opens
 * the buttons that the preference allows, while WatchVideo leaves an index in idx for UnlockLevel
 * to read when the reward runs. Each level button goes through levelButton, which stores the
 * chosen index in GlobalScripts before it starts the LoadScene sequence.
 */
#include "frontend/MissionOneSelection_KP.h"

#include "frontend/CityLoading.h"
#include "frontend/ScreenControls.h"
#include "host/AndroidTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenes/SceneManager.h"
#include "state/GlobalScripts.h"
#include "state/PrefKeys.h"
#include "state/SceneList.h"
#include "state/SceneRefs.h"

using platform::Prefs;
using platform::SceneManager;
using state::element;

void MissionOneSelection_KP::start() {
  platform::Time::timeScale = 1;
  if (Prefs::GetInt(prefkeys::Tank1) <= 0) Prefs::SetInt(prefkeys::Tank1, 1);
  // A stored 9 becomes 5 here, so levelOpen - 1 below stays within 0 to 4 and the sixth level is
  // never opened by progress alone.
  if (Prefs::GetInt(prefkeys::Tank1) >= 5) Prefs::SetInt(prefkeys::Tank1, 5);
  levelOpen = Prefs::GetInt(prefkeys::Tank1);
  frontend::setHighlight(element(levelsContent, levelOpen - 1), true);
  for (int i = 0; i < levelOpen; ++i) {
    platform::GameObject* level = element(levelsContent, i);
    frontend::openButton(level);
    // With both values met, the loop also reaches the level highlighted above and turns its
    // highlight off again, so none stays lit.
    if (Prefs::GetInt(prefkeys::Tank1) == 5 && Prefs::GetInt(prefkeys::LevelOpen) == 2)
      frontend::setHighlight(level, false);
  }
}

void MissionOneSelection_KP::WatchVideo(int32_t i) {
  // Kept in a member because the reward takes no arguments; a second request before the reward
  // runs changes which level it opens.
  idx = i;
  // The member form of a reward does nothing once this screen is gone.
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                    AdCallBack(this, &MissionOneSelection_KP::UnlockLevel));
}

// Writes nothing to the preferences, so the next start closes over this and opens levels from the
// stored progress only.
void MissionOneSelection_KP::UnlockLevel() {
  frontend::openButton(element(levelsContent, idx));
  for (int j = 0; j < static_cast<int>(levelsContent.size()); ++j) {
    platform::GameObject* level = levelsContent[static_cast<std::size_t>(j)];
    if (j == idx) {
      frontend::setHighlight(level, true);
    } else {
      frontend::setHighlight(level, false);
      // setHighlight touches only the Animator, so the scale is reset separately.
      if (level) level->transform().setLocalScale(platform::vec::one);
    }
  }
}

void MissionOneSelection_KP::OnBtnBack() {
  state::playOneShotOn(*this, buttonSound);
  // Relies on the scene order: the screen to return to must sit directly before this one.
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() - 1);
}

void MissionOneSelection_KP::levelButton(int32_t n) {
  if (n <= 5) AndroidTool::single().Ad2Func();
  state::playOneShotOn(*this, buttonSound);
  state::setActive(loading, true);
  GlobalScripts::CurrLevelIndex = n - 1;
  StartSequence(&MissionOneSelection_KP::LoadScene);
}

void MissionOneSelection_KP::OnBtnLevel1() { levelButton(1); }
void MissionOneSelection_KP::OnBtnLevel2() { levelButton(2); }
void MissionOneSelection_KP::OnBtnLevel3() { levelButton(3); }
void MissionOneSelection_KP::OnBtnLevel4() { levelButton(4); }
void MissionOneSelection_KP::OnBtnLevel5() { levelButton(5); }
void MissionOneSelection_KP::OnBtnLevel6() { levelButton(6); }

// The same sequence as MissionTwoSelection_KP's, copied on purpose: Clang 14 cannot compile one
// shared coroutine for both grids with the fuzzing build's instrumentation at -O2.
platform::Sequence MissionOneSelection_KP::LoadScene() {
  // Gives the panel activated by levelButton one frame before the load begins.
  co_await platform::WaitFrame{};
  std::shared_ptr<platform::AsyncLoad> load = frontend::beginCityLoad();
  if (!load) co_return;
  // Ends when the city scene replaces this one and takes this screen with it.
  while (!load->isDone()) {
    frontend::stepCityLoad(*load, myslider);
    co_await platform::WaitFrame{};
  }
}

void MissionOneSelection_KP::OnLoading() {
  SceneManager::LoadScene(scenelist::TheCityName);
  platform::Time::timeScale = 1;
}

void MissionOneSelection_KP::checkSetup(platform::SetupCheck& check) const {
  check.require(loading, "loading");
  check.require(buttonSound, "buttonSound");
  check.require(myslider, "myslider");
  check.requireFilled(levelsContent, "levelsContent", 6);
}
