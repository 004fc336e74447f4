#pragma once
// The mission-statement panel's start button: hides the panel, moves the follow camera to the
// play view, shows the controls, enables the countdown and, one frame later, lets the back key
// pause. Put it on an object that stays active: hiding its own object would end `mission`.
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioClip;
class GameObject;
class Text;
}  // namespace platform

class startmission : public platform::Component {
 public:
  platform::GameObject* maincam = nullptr;         // the play-view camera target
  platform::GameObject* missionDialoge = nullptr;  // the statement panel with the start button
  platform::Text* statementtxt = nullptr;          // the statement text on the panel
  std::shared_ptr<const platform::AudioClip> btnsound;

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  // True while the intro or a dialog has the screen; the back key pauses only while it is false.
  inline static bool again = true;

  void StartMission();
  platform::Sequence missionstart();
  platform::Sequence mission();

  // The statement of a level index, or null where the text is left as it is.
  static const char* statementFor(int levelIndex);
};
