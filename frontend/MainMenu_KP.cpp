#include "frontend/MainMenu_KP.h"

#include "frontend/ScreenControls.h"
#include "host/AndroidTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"

using frontend::setActive;
using platform::SceneManager;

void MainMenu_KP::awake() { AndroidTool::single().IniVersion(); }

void MainMenu_KP::start() { Invoke(&MainMenu_KP::SelectPlatform, 0.3f); }

void MainMenu_KP::SelectPlatform() { AndroidTool::single().UpdateVersion(kefu, more, privacy); }

void MainMenu_KP::update() {
  if (platform::Time::time <= nextActionTime) return;
  nextActionTime = platform::Time::time + period;
  if (Background.empty() || !playerobj1) return;
  if (auto* picture = playerobj1->getComponent<platform::Image>()) {
    picture->sprite = Background[static_cast<std::size_t>(
        platform::Random::range(0, static_cast<int>(Background.size())))];
  }
}

void MainMenu_KP::Play() {
  AndroidTool::single().Ad2Func();
  platform::Time::timeScale = 1;
  frontend::click(*this, buttonSound);
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() + 1);
}

void MainMenu_KP::MoreApps() {
  frontend::click(*this, buttonSound);
  AndroidTool::single().MoreGame();
}

void MainMenu_KP::RateUs() {
  frontend::click(*this, buttonSound);
  AndroidTool::single().KeFu();
}

void MainMenu_KP::Privacy() {
  frontend::click(*this, buttonSound);
  AndroidTool::single().Yinsi();
}

void MainMenu_KP::Exit() {
  frontend::click(*this, buttonSound);
  AndroidTool::single().ExitCallBack();
}

void MainMenu_KP::ButtonYes() { frontend::click(*this, buttonSound); }

void MainMenu_KP::ButtonNo() {
  frontend::click(*this, buttonSound);
  setActive(dialogexit, false);
  setActive(play, true);
  setActive(kefu, true);
  setActive(exitbt, true);
  setActive(playerobj2, true);
  setActive(playerobj1, true);
}
