#pragma once
// The level countdown on the main camera object. Disabled while the intro runs; once the intro
// enables it, it counts the level's limit down in game time, shows the remaining minutes and
// seconds, and opens the time-up dialog once. It also offers the pause button's operation.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class TimeController : public platform::Component {
 public:
  // A level index outside the table gets this limit.
  static constexpr int32_t kDefaultLimit = 400;

  platform::Text* timeTM = nullptr;  // the countdown display
  std::array<int32_t, 13> timeToCompleteLevels{400, 400, 400, 400, 400, 400, 400,
                                               400, 400, 400, 400, 400, 400};
  float timeToCompleteLevel = 0;  // remaining seconds
  platform::GameObject* buttonPaused = nullptr;
  platform::GameObject* GameControls = nullptr;
  platform::GameObject* zoomSprite = nullptr;  // may be absent
  inline static bool isTimeOver = false;       // time-up already reported
  inline static bool isGamePaused = false;     // while true the countdown stands

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void start() override;   // first enable: the level's limit, flags cleared
  void update() override;  // advance, display, time-up

  void Pasue();
  platform::Sequence Delay(float t);

  // "0" + minutes + ":" + two-digit seconds, as the display shows `seconds` remaining.
  static void formatRemaining(float seconds, char* out, std::size_t size);
};
