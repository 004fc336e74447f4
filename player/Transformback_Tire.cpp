#include "player/Transformback_Tire.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/VehicleBody.h"

namespace player {

void Transformback_Tire::update() {
  // The physics step time does not stop with the game: without this a frozen bike's tyres spin.
  if (!bikeScript || platform::Time::timeScale == 0) return;
  transform().rotate(platform::vec::right,
                     platform::Time::fixedDeltaTime * 10 * bikeScript->speedKmh());
}

}  // namespace player
