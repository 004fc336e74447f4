#pragma once
// A bike tyre that spins about its own x axis with the bike's speed. It steps by the physics
// step time, though it runs every frame, so its spin follows the physics rate.
#include "platform/core/Component.h"

namespace platform {
class VehicleBody;
}

namespace player {

class Transformback_Tire : public platform::Component {
 public:
  platform::VehicleBody* bikeScript = nullptr;  // the bike's vehicle; its speed is read
  void update() override;
};

}  // namespace player
