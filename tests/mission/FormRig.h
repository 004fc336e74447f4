#pragma once
// The mission stand-in with what form changes and flight need: each form carries its flight
// mover, the movement joystick carries its game side, the controller plays the change sound.
#include <memory>
#include <string>

#include "packages/joystick/JoystickMover.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/audio/AudioClip.h"
#include "tests/mission/MissionRig.h"

namespace gametest {

class FormTest : public MissionTest {
 protected:
  // Starts `level` with the forms equipped; without `automaticChange` the leopard requested
  // two seconds in is cancelled, so that a test drives every change itself.
  void startForms(int level, bool automaticChange = false);
  // Makes the form in `slot` current and shown, the others hidden, as after a change into it.
  void makeCurrent(int slot);
  platform::GameObject* form(int slot) const { return rig.controller->players[slot]; }
  packages::VehicleController* vehicle(int slot) const {
    return form(slot)->getComponent<packages::VehicleController>();
  }
  int changeSounds() const { return audio.count("transform", platform::AudioEvent::Kind::OneShot); }

  packages::JoystickMover* mover = nullptr;
  std::shared_ptr<const platform::AudioClip> transformClip =
      platform::AudioClip::create("transform", std::vector<float>(50, 0.0f), 1, 1000);
};

}  // namespace gametest
