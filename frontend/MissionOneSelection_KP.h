#pragma once
// The first mission's level grid: opens levels 1 to "Tank1" (clamped to 1..5 and written back),
// highlights the highest open level, can open a locked level for this visit after a rewarded
// video, and loads the city scene behind the loading bar with the chosen level index.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioClip;
class GameObject;
class Image;
}  // namespace platform

class MissionOneSelection_KP : public platform::Component {
 public:
  // Scene-set fields.
  platform::GameObject* loading = nullptr;  // loading panel
  std::shared_ptr<const platform::AudioClip> buttonSound;
  int32_t levelOpen = 0;                // replaced from "Tank1" when the screen opens
  platform::Image* myslider = nullptr;  // the loading bar; its fill amount is its length
  std::vector<platform::GameObject*> levelsContent;  // six level roots in level order

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void start() override;                                        // opens the levels

  void WatchVideo(int32_t i);
  void UnlockLevel();
  void OnBtnBack();
  void OnBtnLevel1();
  void OnBtnLevel2();
  void OnBtnLevel3();
  void OnBtnLevel4();
  void OnBtnLevel5();
  void OnBtnLevel6();
  platform::Sequence LoadScene();
  void OnLoading();

 private:
  void levelButton(int32_t n);

  int32_t idx = 0;  // level to open after a rewarded video
};
