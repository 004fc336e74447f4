#include "player/BikeMaterial.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace player {

// "bike" is a key nothing writes, so the line normally ends in 0; the colour follows "Robot".
void BikeMaterial::start() {
  platform::Log::line("Bike = " + std::to_string(platform::Prefs::GetInt("bike")));
  paint(false);
}

}  // namespace player
