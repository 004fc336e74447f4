/*
 * Passes most button presses on to the host after a click sound, and swaps a picture on a timer.
 * Opening takes two steps: awake asks the host for its version data, and SelectPlatform later
 * hands it the buttons to adjust. Only Play changes the scene.
 */
#include "frontend/MainMenu_KP.h"

#include "host/AndroidTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "state/SceneRefs.h"

using platform::SceneManager;
using state::setActive;

void MainMenu_KP::awake() { AndroidTool::single().IniVersion(); }

// The delay leaves the host some time to answer the request made in awake before the buttons are
// adjusted.
void MainMenu_KP::start() { Invoke(&MainMenu_KP::SelectPlatform, 0.3f); }

void MainMenu_KP::SelectPlatform() { AndroidTool::single().UpdateVersion(kefu, more, privacy); }

void MainMenu_KP::update() {
  if (platform::Time::time <= nextActionTime) return;
  // Counted from this frame, so a slow frame delays the next change and missed ones are not made
  // up. With a period of 0.1, a change at 5.03 allows the next after 5.13.
  nextActionTime = platform::Time::time + period;
  // An empty list has no valid index to draw, so the picture then stays as it is.
  if (Background.empty() || !playerobj1) return;
  if (auto* picture = playerobj1->getComponent<platform::Image>()) {
    // Drawn at random, so the same picture may come up twice running.
    picture->sprite = Background[static_cast<std::size_t>(
        platform::Random::range(0, static_cast<int>(Background.size())))];
  }
}

void MainMenu_KP::Play() {
  AndroidTool::single().Ad2Func();
  // Restores normal speed in case time was slowed or stopped, since the scale would carry over
  // into the next scene.
  platform::Time::timeScale = 1;
  state::playOneShotOn(*this, buttonSound);
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() + 1);
}

void MainMenu_KP::MoreApps() {
  state::playOneShotOn(*this, buttonSound);
  AndroidTool::single().MoreGame();
}

void MainMenu_KP::RateUs() {
  state::playOneShotOn(*this, buttonSound);
  AndroidTool::single().KeFu();
}

void MainMenu_KP::Privacy() {
  state::playOneShotOn(*this, buttonSound);
  AndroidTool::single().Yinsi();
}

void MainMenu_KP::Exit() {
  state::playOneShotOn(*this, buttonSound);
  // Leaving is left to the host; dialogexit is not opened here.
  AndroidTool::single().ExitCallBack();
}

void MainMenu_KP::ButtonYes() { state::playOneShotOn(*this, buttonSound); }

// Closes the dialog and brings back the menu items, including both pictures. The buttons more and
// privacy are not touched.
void MainMenu_KP::ButtonNo() {
  state::playOneShotOn(*this, buttonSound);
  setActive(dialogexit, false);
  setActive(play, true);
  setActive(kefu, true);
  setActive(exitbt, true);
  setActive(playerobj2, true);
  setActive(playerobj1, true);
}

void MainMenu_KP::checkSetup(platform::SetupCheck& check) const {
  check.requireFilled(Background, "Background");
  check.require(dialogexit, "dialogexit");
  check.require(play, "play");
  check.require(kefu, "kefu");
  check.require(exitbt, "exitbt");
  check.require(more, "more");
  check.require(privacy, "privacy");
  check.require(playerobj1, "playerobj1");
  check.require(playerobj2, "playerobj2");
  check.require(buttonSound, "buttonSound");
}
