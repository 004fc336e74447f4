#pragma once
// The second mission's level grid: opens levels 1 to "Tank2" (clamped to 1..5 and written
// back), highlights the highest open level, and loads the city scene behind the loading bar.
// Its buttons choose the second mission's level indices, 5 to 10.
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

class MissionTwoSelection_KP : public platform::Component {
 public:
  // Level index of the second mission's first level: button n chooses n + 4.
  static constexpr int32_t kFirstLevelIndex = 5;

  // Scene-set fields.
  platform::GameObject* loading = nullptr;  // loading panel
  std::shared_ptr<const platform::AudioClip> buttonSound;
  int32_t levelOpen = 0;                             // replaced from "Tank2" when the screen opens
  std::vector<platform::GameObject*> levelsContent;  // six level roots in level order
  platform::Image* myslider = nullptr;  // the loading bar; its fill amount is its length

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void start() override;                                        // opens the levels
  void update() override;                                       // the back key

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
};
