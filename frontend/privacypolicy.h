#pragma once
// Opens and closes the main menu's in-scene privacy text.
#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

class privacypolicy : public platform::Component {
 public:
  // Scene-set fields.
  platform::GameObject* scrollview = nullptr;     // the scrolling privacy text
  platform::GameObject* crossbt = nullptr;        // its close button
  platform::GameObject* privacyButton = nullptr;  // the button that opens it

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill

  void OnPrivacyButtonClicked();
  void OnExitButtonClicked();
};
