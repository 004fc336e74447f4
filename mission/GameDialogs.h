#pragma once
// The dialog controller on the main camera object: the success, failure, time-up, game-over and
// pause dialogs, the two offer dialogs and the mission dialog. It freezes and restores the time
// scale, hides and restores the on-screen controls, records the play time, stores the next
// unlock on success, and its buttons lead back to the front end or restart the level.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioClip;
class GameObject;
class Text;
}  // namespace platform

class GameDialogs : public platform::Component {
 public:
  // Scene-set references.
  platform::GameObject* DirectionPanal = nullptr;  // hidden by PlayGame
  platform::GameObject* DialogMission = nullptr;   // shown by PlayGame
  platform::GameObject* success = nullptr;
  platform::GameObject* DiagetHealth = nullptr;   // get-health offer
  platform::GameObject* GetMoreNitros = nullptr;  // get-more-nitros offer
  platform::GameObject* failed = nullptr;
  platform::GameObject* timesup = nullptr;
  platform::GameObject* gameover = nullptr;
  platform::GameObject* paused = nullptr;
  platform::GameObject* timebg = nullptr;        // background of the countdown
  platform::GameObject* GameControls = nullptr;  // root of the on-screen controls
  platform::GameObject* rcccanvas = nullptr;     // the car-control canvas
  platform::GameObject* btn_Paused = nullptr;    // the pause button
  platform::GameObject* zoomSprite = nullptr;    // zoom control
  std::shared_ptr<const platform::AudioClip> buttonSound;
  platform::Text* finalTime = nullptr;  // "Time recorded: n Sec"

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill

  void start() override;   // first enabled: time scale 1, no success yet
  void update() override;  // the recorded time, the back key and going to the background

  void ClearUI();
  void ShowUI();
  void ShowAdd();

  void Dia_Success();
  void Dia_Failed();
  void Dia_TimesUp();
  void Dia_Paused(bool a);
  void Dia_GameOver();

  void GameResume();
  void Nitrocross();
  void cross();
  void PlayGame();

  void Btn_Main();
  void Btn_Restart();
  void Btn_Next();
  void Btn_Resume();

  platform::Sequence TimeNormilization(float delay);

 private:
  void click();
  // The one call into the host bridge: an interstitial advert before a navigation button.
  void requestInterstitial();

  bool diaCalled = false;  // the success dialog has been opened
  float mtime = 0;         // play time while the time scale is not 0
  int32_t timeGame = 0;    // mtime truncated
};
