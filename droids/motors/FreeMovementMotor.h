#pragma once
// The motor of ground droids: each physics step it steers the body's velocity toward the wanted
// one with a mass-independent force (leaving vertical motion to gravity) and turns it about world
// up toward the wanted facing. It drives only while the droid is ready; disabled, it stops the
// body dead.
#include "droids/motors/MovementMotor.h"

namespace platform {
class Animator;
}
class AI;

class FreeMovementMotor : public MovementMotor {
 public:
  float walkingSpeed = 5;  // units per second at full movement
  float walkingSnappyness = 50;
  float turningSmoothing = 0.3f;  // turn rate per degree of yaw error
  bool stopOnTurning = false;     // no driving force while spinning at 3 rad/s or more
  platform::Ref<platform::Animator> _animator;  // on the body, found on first use
  platform::Ref<AI> _ai;                        // the first in the body and below, on first use

  platform::Animator* animator();
  AI* ai();

  // The signed angle from a to b about axis, degrees, measured in the plane across the axis;
  // positive when a × b points along the axis. Zero when either lies along the axis.
  static float AngleAroundAxis(const platform::Vector3& dirA, const platform::Vector3& dirB,
                               const platform::Vector3& axis);

  void fixedUpdate() override;
  void onDisable() override;

 protected:
  bool droidReady();
};
