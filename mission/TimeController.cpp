/*
 * Steps the remaining time down once a frame and drives both the display and the time-up dialog
 * from it. The two flags are static and outlive the component, so start() clears them for each
 * level.
 */
#include "mission/TimeController.h"

#include <charconv>
#include <cmath>

#include "mission/GameDialogs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "state/GlobalScripts.h"
#include "state/SceneRefs.h"

void TimeController::start() {
  if (auto* music = getComponent<platform::AudioSource>()) music->loop = true;
  const int32_t level = GlobalScripts::CurrLevelIndex;
  // The lower bound is tested before the cast: with 13 entries, level 12 reads the table, while 13
  // and -1 get the default.
  const bool listed = level >= 0 && level < static_cast<int32_t>(timeToCompleteLevels.size());
  timeToCompleteLevel = static_cast<float>(
      listed ? timeToCompleteLevels[static_cast<std::size_t>(level)] : kDefaultLimit);
  isTimeOver = false;
  isGamePaused = false;
}

// For example, 125.7 gives 2 minutes and 5 seconds, shown as "02:05"; a final -0.02 truncates to
// "00:00".
void TimeController::formatRemaining(float x, char* out, std::size_t size) {
  // Minutes from the absolute value, seconds from the truncated value (the sign follows it).
  const auto minutes = static_cast<int64_t>(std::fabs(x) / 60.0f);
  const auto seconds = static_cast<int64_t>(x) % 60;
  // Writing stops at the last byte, which leaves room for the terminator; size must be at least 2.
  char* const last = out + size - 1;
  char* p = out;
  *p++ = '0';
  p = std::to_chars(p, last, minutes).ptr;
  if (p < last) *p++ = ':';
  if (seconds <= 9 && p < last) *p++ = '0';
  p = std::to_chars(p, last, seconds).ptr;
  *p = '\0';
}

void TimeController::update() {
  const float x = timeToCompleteLevel;  // the display shows the value before this frame's step
  // Once the value is below zero it is no longer stepped, and isTimeOver keeps the dialog from
  // opening again.
  if (x >= 0 && !isGamePaused) timeToCompleteLevel -= platform::Time::deltaTime;
  if (timeToCompleteLevel < 0 && !isTimeOver) {
    if (auto* dialogs = state::componentOnTagged<GameDialogs>("MainCamera")) dialogs->Dia_TimesUp();
    isTimeOver = true;
  }
  if (timeTM) {
    char text[32];
    formatRemaining(x, text, sizeof(text));
    timeTM->setText(text);
  }
}

void TimeController::Pasue() {
  if (auto* dialogs = getComponent<GameDialogs>()) dialogs->Dia_Paused(true);
  isGamePaused = true;
  state::setActive(buttonPaused, false);
  state::setActive(GameControls, false);
  if (platform::GameObject* camera = platform::GameObject::find("Main Camera")) {
    if (auto* dialogs = camera->getComponent<GameDialogs>()) dialogs->ClearUI();
  }
  state::setActive(zoomSprite, false);
  // Both the flag and the zero time scale stop the countdown, so resuming has to undo both.
  platform::Time::timeScale = 0;
}

// Leaves isTimeOver alone, so update() can still report on its own.
platform::Sequence TimeController::Delay(float t) {
  co_await platform::WaitSeconds{t};
  if (auto* dialogs = state::componentOnTagged<GameDialogs>("MainCamera")) dialogs->Dia_TimesUp();
}

void TimeController::checkSetup(platform::SetupCheck& check) const {
  check.require(timeTM, "timeTM");
  check.require(buttonPaused, "buttonPaused");
  check.require(GameControls, "GameControls");
}
