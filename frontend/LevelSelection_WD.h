#pragma once
// The mission grid: opens as many missions as "LevelOpen" allows (clamped to 1..2 and written
// back) and loads the level grid whose scene name the pressed mission button carries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

class LevelSelection_WD : public platform::Component {
 public:
  // Scene-set fields.
  std::shared_ptr<const platform::AudioClip> buttonSound;
  platform::GameObject* bg = nullptr;
  platform::GameObject* scroll = nullptr;
  platform::GameObject* btns = nullptr;
  std::vector<platform::GameObject*> levelsContent;  // one root per mission, in mission order
  int32_t levelOpen = 0;                             // replaced from "LevelOpen" on creation

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void awake() override;                                        // reads and clamps "LevelOpen"
  void update() override;                                       // the back key; opens the missions

  void OnBtnBack();
  void ChangeScene(const std::string& sceneName);
  void OnLoading();
};
