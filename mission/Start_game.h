#pragma once
// An intro camera tour with a skip button. The tour is cut in its first frame: stopstartanim
// runs at once, sets the statement for the scene's position, enables the countdown, puts the
// camera on the play view, shows the controls and removes the intro object.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace platform

class Start_game : public platform::Component {
 public:
  platform::GameObject* dialogmission = nullptr;    // the mission dialog
  platform::GameObject* animationstopbt = nullptr;  // the skip button
  platform::Transform* cam = nullptr;               // targets of the four tour sequences
  platform::Transform* cam1 = nullptr;
  platform::Transform* cam2 = nullptr;
  platform::Transform* cam3 = nullptr;
  platform::Transform* maincam = nullptr;  // the play-view camera target
  std::shared_ptr<const platform::AudioClip> metalsound;
  platform::AudioSource* audio = nullptr;
  platform::Text* statementtxt = nullptr;

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void start() override;                                        // first enable
  void stopstartanim();
  platform::Sequence displayfirstcam();
  platform::Sequence displaysecondcam();
  platform::Sequence displaythirdcam();
  platform::Sequence displayfourthcam();

  // The statement of a scene position, or null where the text is left as it is.
  static const char* statementForScene(int position);
};
