#include "player/RobotMaterial.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/SceneRefs.h"

namespace player {

void RobotMaterial::start() {
  const int32_t r = platform::Prefs::GetInt("Robot");
  platform::Log::line("Robot = " + std::to_string(r));
  paint(true);
  // The extras are listed from the last robot to the first.
  const int32_t robot = platform::Prefs::GetInt("Robot");
  if (robot >= 0 && robot <= 2) state::setActive(state::element(king, 2 - robot), true);
}

}  // namespace player
