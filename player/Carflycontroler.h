#pragma once
// The ground vehicle's flight mover (its flags are its own, though named as the robot's).
#include "player/FlightMover.h"

namespace player {

class Carflycontroler : public FlightMover {
 public:
  inline static bool car_trans_check = false;
  inline static bool car_trans_up_check = false;
  Carflycontroler() : FlightMover(car_trans_check, car_trans_up_check, 0.8f, 0.2f) {}
};

}  // namespace player
