#pragma once
// The robot's colours: the chosen robot's material list, and that robot's own extra part.
#include <vector>

#include "player/FormColours.h"

namespace player {

class RobotMaterial : public FormColours {
 public:
  std::vector<platform::GameObject*> king;  // extra parts, listed as robot 2, robot 1, robot 0
  std::vector<platform::GameObject*> hand;  // kept for the scene; no rule uses it

  void start() override;
};

}  // namespace player
