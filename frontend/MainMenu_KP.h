#pragma once
// The main menu: Play and the host's services (more games, customer service, privacy, exit).
// When it opens it asks the host for the distribution channel and, 0.3 s later, shows or hides
// its service buttons for that channel; meanwhile one of its pictures flickers.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

class MainMenu_KP : public platform::Component {
 public:
  // Scene-set fields.
  std::vector<platform::SpritePtr> Background;  // pictures shown in turn on playerobj1
  platform::GameObject* dialogexit = nullptr;   // exit confirmation dialog
  platform::GameObject* play = nullptr;
  platform::GameObject* kefu = nullptr;
  platform::GameObject* exitbt = nullptr;
  platform::GameObject* more = nullptr;
  platform::GameObject* privacy = nullptr;
  platform::GameObject* playerobj1 = nullptr;  // carries the Image that flickers
  platform::GameObject* playerobj2 = nullptr;
  std::shared_ptr<const platform::AudioClip> buttonSound;
  float period = 0.1f;  // seconds between picture changes

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void awake() override;                                        // asks the host for the channel
  void start() override;                                        // applies the channel 0.3 s later
  void update() override;                                       // the flickering picture

  void SelectPlatform();
  void Play();
  void MoreApps();
  void RateUs();
  void Privacy();
  void Exit();
  void ButtonYes();
  void ButtonNo();

 private:
  double nextActionTime = 0;  // game time of the next picture change
};
