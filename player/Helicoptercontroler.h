/*
 * Gives the shared per-frame flight step its own static flags, with 0.7 forward and 0.2 up.
 */
#pragma once
// The helicopter's flight mover.
#include "player/FlightMover.h"

namespace player {

class Helicoptercontroler : public FlightMover {
 public:
  inline static bool heli_trans_check = false;
  inline static bool heli_trans_up_check = false;
  Helicoptercontroler() : FlightMover(heli_trans_check, heli_trans_up_check, 0.7f, 0.2f) {}
};

}  // namespace player
