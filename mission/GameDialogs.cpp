/*
 * Opens and closes the mission's dialogs and keeps three shared values in step with them: the time
 * scale, startmission::again and TimeController::isGamePaused. MissionFail and the kill refresh
 * call Dia_ methods, which as a rule set startmission::again, hide the controls and show their
 * panel; success, failure, time-up and pause also freeze the time scale. Btn_Resume undoes a
 * pause, while the other Btn_ methods leave by loading or reloading a scene. update keeps the
 * recorded time and turns the back key or a lost focus into a pause.
 */
#include "mission/GameDialogs.h"

#include <charconv>
#include <string>

#include "host/AndroidTool.h"
#include "mission/TimeController.h"
#include "mission/startmission.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Text.h"
#include "state/GlobalScripts.h"
#include "state/PrefKeys.h"
#include "state/SceneList.h"
#include "state/SceneRefs.h"

using platform::Log;
using platform::Prefs;
using platform::Time;
using state::setActive;

namespace {

std::string labelled(std::string_view label, int32_t value) {
  return std::string(label) + std::to_string(value);
}

}  // namespace

void GameDialogs::start() {
  // The time scale is shared and outlives a scene: Btn_Main and Btn_Next load the next one without
  // touching it, so a level could otherwise begin frozen by an earlier dialog.
  Time::timeScale = 1;
  diaCalled = false;
}

void GameDialogs::update() {
  if (Time::timeScale != 0) {
    mtime += Time::deltaTime;
    timeGame = static_cast<int32_t>(mtime);
    if (finalTime) {
      // Composed in place: this runs every frame and must not allocate.
      char buffer[48] = "Time recorded: ";
      // The label is 15 characters long, so the digits start on its terminator. The 5 bytes held
      // back leave room for " Sec", and the 28 left for the number exceed the 11 an int32_t can
      // need. With mtime at 83.7 the text is "Time recorded: 83 Sec".
      char* end = buffer + 15;
      end = std::to_chars(end, buffer + sizeof(buffer) - 5, timeGame).ptr;
      for (char c : std::string_view(" Sec")) *end++ = c;
      finalTime->setText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
  }
  // Going to the background during play pauses as the pause button does; coming back leaves
  // the game paused until the player presses Resume.
  if (platform::Input::focusLost() && !startmission::again) {
    if (auto* countdown = getComponent<TimeController>()) countdown->Pasue();
  }
  if (platform::Input::backKeyDown()) {
    click();
    // While startmission::again is set a back press only clicks; it neither resumes the game nor
    // opens a second dialog over the first.
    if (!startmission::again) {
      TimeController::isGamePaused = true;
      setActive(btn_Paused, false);
      Dia_Paused(true);
      Time::timeScale = 0;
      startmission::again = true;
      setActive(GameControls, false);
    }
  }
}

void GameDialogs::click() { state::playOneShotOn(*this, buttonSound); }

void GameDialogs::requestInterstitial() {
  // The host shows the advert on its own; the button goes on at once.
  AndroidTool::single().Ad2Func();
}

void GameDialogs::ClearUI() {
  setActive(GameControls, false);
  setActive(btn_Paused, false);
  setActive(timebg, false);
  // ShowUI does not bring rcccanvas back, so whoever needs it after a ClearUI has to show it
  // again.
  setActive(rcccanvas, false);
}

void GameDialogs::ShowUI() {
  setActive(btn_Paused, true);
  setActive(timebg, true);
  setActive(GameControls, true);
}

void GameDialogs::ShowAdd() { setActive(btn_Paused, false); }

// The argument decides only whether the panel shows. The freeze and the hidden controls come with
// either value, so a caller passing false has to undo them itself.
void GameDialogs::Dia_Paused(bool a) {
  click();
  startmission::again = true;
  setActive(timebg, false);
  Time::timeScale = 0;
  setActive(paused, a);
  ClearUI();
}

void GameDialogs::Btn_Resume() {
  click();
  // Has to come before the lines below, because even with false it sets the time scale to 0 and
  // startmission::again to true.
  Dia_Paused(false);
  setActive(btn_Paused, true);
  TimeController::isGamePaused = false;
  Time::timeScale = 1;
  startmission::again = false;
  ShowUI();
  if (auto* music = state::componentOnTagged<platform::AudioSource>("MainCamera")) music->play();
}

void GameDialogs::Dia_Success() {
  const int32_t level = GlobalScripts::CurrLevelIndex;
  Log::line("misionsucess");
  Log::line(labelled("Tank2", Prefs::GetInt(prefkeys::Tank2)));
  Log::line(labelled("CurrLevelIndex", level));
  // Each shot queues its own kill refresh, so several can report the same win; only the first gets
  // past here until start clears the flag.
  if (diaCalled) return;

  startmission::again = true;
  diaCalled = true;
  ClearUI();
  TimeController::isGamePaused = true;
  setActive(success, true);

  // Winning the highest open level opens the next one; each read sees the earlier writes.
  if (level >= 0 && level <= 3 && Prefs::GetInt(prefkeys::Tank1) == level + 1)
    Prefs::SetInt(prefkeys::Tank1, level + 2);
  Log::line(labelled("levelopen", Prefs::GetInt(prefkeys::LevelOpen)));
  // Winning level 3 with Tank1 at 4 has stored 5; winning level 4 then stores 6, as it does for
  // any value from 4 up. A lower value stays as it is.
  if (level == 4) {
    if (Prefs::GetInt(prefkeys::Tank1) >= 4) Prefs::SetInt(prefkeys::Tank1, 6);
    Log::line(labelled("levelopenbefore", Prefs::GetInt(prefkeys::LevelOpen)));
    // Raises LevelOpen to at least 2 and never lowers it: 1 becomes 2, 3 stays 3.
    if (Prefs::GetInt(prefkeys::LevelOpen) <= 2) Prefs::SetInt(prefkeys::LevelOpen, 2);
  }
  Log::line(labelled("levelopenafter", Prefs::GetInt(prefkeys::LevelOpen)));
  if (level >= 5 && level <= 8) {
    Log::line(labelled("inCurrLevelIndex", level));
    // The same one-step rule on Tank2, counted from level 5: level 5 turns 1 into 2, level 8 turns
    // 4 into 5. Replaying level 5 with Tank2 at 4 matches nothing and changes nothing.
    if (Prefs::GetInt(prefkeys::Tank2) == level - 4) Prefs::SetInt(prefkeys::Tank2, level - 3);
  }
  if (level == 9) {
    if (Prefs::GetInt(prefkeys::Tank2) >= 4) Prefs::SetInt(prefkeys::Tank2, 6);
    if (Prefs::GetInt(prefkeys::LevelOpen) <= 3) Prefs::SetInt(prefkeys::LevelOpen, 3);
  }

  setActive(timebg, false);
  setActive(btn_Paused, false);
  setActive(GameControls, false);
  Log::line(std::to_string(Prefs::GetInt(prefkeys::Cash)));
  Time::timeScale = 0;
}

void GameDialogs::Dia_Failed() {
  Log::line("misionfail");
  // A mission already won can no longer be failed, for instance by rolling into a fail trigger
  // afterwards.
  if (diaCalled) return;
  TimeController::isGamePaused = true;
  setActive(timebg, false);
  setActive(GameControls, false);
  setActive(failed, true);
  ShowAdd();
  startmission::again = true;
  setActive(btn_Paused, false);
  setActive(timebg, false);
  Time::timeScale = 0;
}

void GameDialogs::Dia_TimesUp() {
  // A TimeNormilization still waiting would otherwise set the time scale back to 1 and show the
  // controls behind this dialog.
  StopAllSequences();
  startmission::again = true;
  TimeController::isGamePaused = true;
  Time::timeScale = 0;
  setActive(timesup, true);
  setActive(GameControls, false);
  setActive(timebg, false);
  setActive(btn_Paused, false);
  ClearUI();
  ShowAdd();
}

void GameDialogs::Dia_GameOver() {
  startmission::again = true;
  TimeController::isGamePaused = true;
  setActive(gameover, true);
  ShowAdd();
  ClearUI();
  Log::line("Ads ");
}

void GameDialogs::GameResume() {
  click();
  setActive(GetMoreNitros, false);
  setActive(btn_Paused, true);
  setActive(DiagetHealth, false);
  setActive(timebg, true);
  ShowUI();
  setActive(GameControls, true);
  setActive(zoomSprite, true);
}

void GameDialogs::Nitrocross() {
  click();
  setActive(GetMoreNitros, false);
  GameResume();
}

void GameDialogs::cross() {
  click();
  // Declining the health offer fails the mission, whereas Nitrocross returns to play.
  setActive(DiagetHealth, false);
  Dia_Failed();
}

void GameDialogs::PlayGame() {
  setActive(DirectionPanal, false);
  setActive(DialogMission, true);
}

void GameDialogs::Btn_Main() {
  requestInterstitial();
  click();
  platform::SceneManager::LoadScene(scenelist::MissionSelection);
}

void GameDialogs::Btn_Restart() {
  requestInterstitial();
  click();
  Time::timeScale = 1;
  platform::SceneManager::ReloadScene();
}

void GameDialogs::Btn_Next() {
  requestInterstitial();
  click();
  platform::SceneManager::LoadScene(scenelist::PlayerSelectionName);
}

platform::Sequence GameDialogs::TimeNormilization(float delay) {
  Log::line("Corotuine called");
  Time::timeScale = 1;
  co_await platform::WaitSeconds{delay};
  Log::line("Corotuine Ended");
  // Written again because the time scale may have changed during the wait.
  Time::timeScale = 1;
  if (auto* camera = getComponent<platform::Camera>()) camera->setEnabled(true);
  ShowUI();
}

// DirectionPanal, the two offer dialogs and zoomSprite are not listed, so this check lets a scene
// leave them empty.
void GameDialogs::checkSetup(platform::SetupCheck& check) const {
  check.require(DialogMission, "DialogMission");
  check.require(success, "success");
  check.require(failed, "failed");
  check.require(timesup, "timesup");
  check.require(gameover, "gameover");
  check.require(paused, "paused");
  check.require(timebg, "timebg");
  check.require(GameControls, "GameControls");
  check.require(rcccanvas, "rcccanvas");
  check.require(btn_Paused, "btn_Paused");
  check.require(buttonSound, "buttonSound");
  check.require(finalTime, "finalTime");
}
