#pragma once
// The plane's flight mover: the fastest drift forward.
#include "player/FlightMover.h"

namespace player {

class PlaneControler : public FlightMover {
 public:
  inline static bool plane_trans_check = false;
  inline static bool plane_trans_up_check = false;
  PlaneControler() : FlightMover(plane_trans_check, plane_trans_up_check, 1.0f, 0.2f) {}
};

}  // namespace player
