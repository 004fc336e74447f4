#pragma once
// The bike's colours: the chosen robot's material list on its plain mesh.
#include "player/FormColours.h"

namespace player {

class BikeMaterial : public FormColours {
 public:
  void start() override;
};

}  // namespace player
