#pragma once
// The robot's flight mover: it climbs steeply and barely drifts forward.
#include "player/FlightMover.h"

namespace player {

class Roboflycontroler : public FlightMover {
 public:
  inline static bool car_trans_check = false;
  inline static bool car_trans_up_check = false;
  Roboflycontroler() : FlightMover(car_trans_check, car_trans_up_check, 0.001f, 0.5f) {}
};

}  // namespace player
