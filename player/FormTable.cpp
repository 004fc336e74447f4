/*
 * Maps a slot number to the two static flags that the slot's flight mover reads each frame, so
 * callers can start or stop flight without holding the mover itself. The setters share one lookup,
 * and an unknown slot, such as the -1 that slotOf returns, changes nothing.
 */
#include "player/FormTable.h"

#include "player/BikeflyContrloler.h"
#include "player/Carflycontroler.h"
#include "player/Helicoptercontroler.h"
#include "player/PlaneControler.h"
#include "player/Roboflycontroler.h"

namespace player {
namespace {

struct FlagPair {
  bool* forward;
  bool* climb;
};

// Slot order: robot, ground vehicle, bike, helicopter, plane.
FlagPair flagsOf(int slot) {
  switch (slot) {
    case kRobotSlot:
      return {&Roboflycontroler::car_trans_check, &Roboflycontroler::car_trans_up_check};
    case kGroundSlot:
      return {&Carflycontroler::car_trans_check, &Carflycontroler::car_trans_up_check};
    case kBikeSlot:
      return {&BikeflyContrloler::bike_trans_check, &BikeflyContrloler::bike_trans_up_check};
    case kHelicopterSlot:
      return {&Helicoptercontroler::heli_trans_check, &Helicoptercontroler::heli_trans_up_check};
    case kPlaneSlot:
      return {&PlaneControler::plane_trans_check, &PlaneControler::plane_trans_up_check};
    default:
      return {nullptr, nullptr};
  }
}

}  // namespace

void setFlightFlags(int slot, bool forward, bool climb) {
  const FlagPair flags = flagsOf(slot);
  // Both pointers are null together, so testing one covers the pair.
  if (!flags.forward) return;
  *flags.forward = forward;
  *flags.climb = climb;
}

void clearClimbFlag(int slot) {
  // Only the climb stops here; a forward flag that is set keeps the form moving ahead.
  if (bool* climb = flagsOf(slot).climb) *climb = false;
}

void clearForwardFlag(int slot) {
  if (bool* forward = flagsOf(slot).forward) *forward = false;
}

void clearAllFlightFlags() {
  for (int slot = 0; slot < kFormSlots; ++slot) setFlightFlags(slot, false, false);
}

}  // namespace player
