/*
 * Runs timed camera views as a chain of sequences, each starting the next after its wait, and
 * switches the scene over to play. The first two views lead to stopstartanim, which ends the
 * sequences and sets up the play view. The third and fourth form a separate chain that ends with
 * the mission dialog open. Camera changes go through the follow camera on the object tagged
 * "MainCamera".
 */
#include "mission/Start_game.h"

#include "mission/GameDialogs.h"
#include "mission/TimeController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Text.h"
#include "player/SmoothFollow.h"
#include "state/SceneRefs.h"

namespace {

// Looks the follow camera up on each call; where the tagged object has none, the call does
// nothing.
void enableFollow(bool enabled) {
  if (auto* follow = state::componentOnTagged<player::SmoothFollow>("MainCamera"))
    follow->setEnabled(enabled);
}

void switchCamera(platform::Transform* target, float distance, float height) {
  if (auto* follow = state::componentOnTagged<player::SmoothFollow>("MainCamera"))
    follow->CameraSwitch(target, distance, height);
}

}  // namespace

// Position 3 falls through to the line shared by 2, 3 and 4; position 7 gives null.
const char* Start_game::statementForScene(int position) {
  switch (position) {
    case 2:
    case 3:
    case 4:
      return "Go Fight with Gangster";
    case 5:
      return "Plant the bomb on the Army Jeep";
    case 6:
      return "Plant the bomb on the Bridge";
    default:
      return nullptr;
  }
}

void Start_game::start() {
  enableFollow(true);
  StartSequence(&Start_game::displayfirstcam);
  stopstartanim();
}

void Start_game::stopstartanim() {
  // Ends whichever view is waiting, so its next step cannot move the camera off the play view.
  StopAllSequences();
  if (const char* text = statementForScene(platform::SceneManager::GetActiveSceneIndex());
      text && statementtxt)
    statementtxt->setText(text);
  state::setActive(dialogmission, true);
  enableFollow(false);
  state::setActive(animationstopbt, false);
  state::setActive(dialogmission, false);
  if (platform::GameObject* camera = platform::GameObject::findWithTag("MainCamera")) {
    // The first enable runs TimeController::start, which loads the level's limit, so the countdown
    // begins here.
    if (auto* countdown = camera->getComponent<TimeController>()) countdown->setEnabled(true);
    if (auto* follow = camera->getComponent<player::SmoothFollow>()) {
      follow->setEnabled(true);
      follow->player_cams();
      follow->CameraSwitch(maincam, 11, 5);
    }
    if (auto* dialogs = camera->getComponent<GameDialogs>()) dialogs->ShowUI();
  }
  // Comes last because hiding the object also ends the sequences running on it.
  gameObject().setActive(false);
}

// Left to run, the first two views take 13 + 10 = 23 seconds before stopstartanim.
platform::Sequence Start_game::displayfirstcam() {
  switchCamera(cam, 10, 5);
  co_await platform::WaitSeconds{13};
  StartSequence(&Start_game::displaysecondcam);
}

platform::Sequence Start_game::displaysecondcam() {
  switchCamera(cam1, 10, 5);
  co_await platform::WaitSeconds{10};
  stopstartanim();
}

platform::Sequence Start_game::displaythirdcam() {
  if (audio) audio->playOneShot(metalsound);
  switchCamera(cam2, 9.51f, 2.87f);
  co_await platform::WaitSeconds{2};
  StartSequence(&Start_game::displayfourthcam);
}

platform::Sequence Start_game::displayfourthcam() {
  if (audio) audio->playOneShot(metalsound);
  switchCamera(cam3, 9.51f, 2.87f);
  co_await platform::WaitSeconds{2};
  state::setActive(dialogmission, true);
  state::setActive(animationstopbt, false);
  // Turning the follow camera off holds the view still behind the dialog; unlike stopstartanim,
  // this ending does not enable the countdown.
  enableFollow(false);
  if (audio) audio->playOneShot(metalsound);
}

void Start_game::checkSetup(platform::SetupCheck& check) const {
  check.require(dialogmission, "dialogmission");
  check.require(animationstopbt, "animationstopbt");
  check.require(cam, "cam");
  check.require(cam1, "cam1");
  check.require(cam2, "cam2");
  check.require(cam3, "cam3");
  check.require(maincam, "maincam");
  check.require(metalsound, "metalsound");
  check.require(audio, "audio");
  check.require(statementtxt, "statementtxt");
}
