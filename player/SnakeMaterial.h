#pragma once
// The leopard's colours: the chosen robot's material list on its skinned model.
#include "player/FormColours.h"

namespace player {

class SnakeMaterial : public FormColours {
 public:
  void start() override;
};

}  // namespace player
