/*
 * Gives the shared per-frame flight step its own pair of static flags and its step lengths.
 */
#pragma once
// The bike's flight mover.
#include "player/FlightMover.h"

namespace player {

class BikeflyContrloler : public FlightMover {
 public:
  inline static bool bike_trans_check = false;
  inline static bool bike_trans_up_check = false;
  BikeflyContrloler() : FlightMover(bike_trans_check, bike_trans_up_check, 0.7f, 0.3f) {}
};

}  // namespace player
