#pragma once
// The plane's colours: the chosen robot's material list on its skinned model.
#include "player/FormColours.h"

namespace player {

class dssaas11 : public FormColours {
 public:
  void start() override;
};

}  // namespace player
