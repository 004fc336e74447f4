/*
 * Prepares the mission scene for tests of form changes and flight. startForms starts the level and
 * then adds the components that the controller works with; makeCurrent chooses the form a test
 * begins from. startForms must come first, since it fills in the `mover` and the parts that
 * makeCurrent and the tests rely on.
 */
#include "tests/mission/FormRig.h"

#include "packages/minimap/Minimap.h"
#include "packages/vehicle/VehicleController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "player/BikeflyContrloler.h"
#include "player/Carflycontroler.h"
#include "player/Helicoptercontroler.h"
#include "player/PlaneControler.h"
#include "player/Roboflycontroler.h"

namespace gametest {

void FormTest::startForms(int level, bool automaticChange) {
  startLevel(level);
  RoboTransformControler_KP* c = rig.controller;
  // Cancelled before the first frame of the test, so the scheduled change cannot start.
  if (!automaticChange) c->CancelInvoke();
  form(0)->addComponent<player::Roboflycontroler>();
  form(1)->addComponent<player::Carflycontroler>();
  form(2)->addComponent<player::BikeflyContrloler>();
  form(3)->addComponent<player::Helicoptercontroler>();
  form(4)->addComponent<player::PlaneControler>();
  mover = c->p_joystick->addComponent<packages::JoystickMover>();
  // The packages the changes and flight drive: the ground vehicles' controllers, the minimap.
  form(1)->addComponent<packages::VehicleController>();
  form(2)->addComponent<packages::VehicleController>();
  c->Mapplayer = c->gameObject().scene().createObject("Mapplayer");
  c->Mapplayer->addComponent<packages::Minimap>();
  c->audio = c->gameObject().addComponent<platform::AudioSource>();
  c->audio->playOnAwake = false;
  c->transformsound = transformClip;
}

// Sets the state directly, without start_transformationto_Obj, so no change has to play out first.
void FormTest::makeCurrent(int slot) {
  for (int i = 0; i < 5; ++i) form(i)->setActive(i == slot);
  rig.controller->current_obj = form(slot);
}

}  // namespace gametest
