/*
 * Takes the player from the mission statement into play. missionstart writes the level's statement
 * and then opens the panel; StartMission closes it, hands the camera and countdown over and starts
 * mission, which finishes the handover by clearing `again`. The statements are picked by the level
 * index, so their order in the table matters.
 */
#include "mission/startmission.h"

#include <iterator>

#include "mission/GameDialogs.h"
#include "mission/TimeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SetupCheck.h"
#include "platform/ui/Text.h"
#include "player/SmoothFollow.h"
#include "state/GlobalScripts.h"
#include "state/SceneRefs.h"

namespace {

// Statements by level index 0 to 14, shown character for character.
constexpr const char* kStatements[] = {
    "Enemy Country launched the Strike against us…… Now they are attacking our cities……  Defend "
    "your city and save your country from destruction…. Shoot and destroy enemy cars before they "
    "cause more damage Use our Robot Technology to destroy Enemy cars.",
    "Enemy plan failed due to our robot Operation Now they are launching droids with most advanced "
    "Artificial Intelligence. You have unlocked Snake Robot Technology… it will help you against "
    "new type of enemy. You can transform your robot into Snake equipped with missiles and machine "
    "guns. Destroy them before they destroy you  Shoot Droids",
    "You got the Advanced Armored Car Transform Technology . Now you can transform your robot into "
    "Armored Car.  New weapon system launched by enemy country, advanced humanoid robots have "
    "destroyed our city defenses, you have to destroy them Right Now……   Kill humanoid robots",
    "Modern armored Tanks entered in our Beautiful city. Stop the tank assault using heavy "
    "weapons.  "
    "Use all three types of technologies to destroy the most advance armored tanks.",
    "Latest Snake robot technology helped a lot to defend our city, do not relax here a new type "
    "of "
    "enemy weapon is coming in your way……  Shoot down Mech Robots……..",
    "Park Two Jeep on Truck",
    "Park Two Jeep on Truck",
    "Follow Arrow, Drive Truck to Destination",
    "Park Two Jeep on Parking Destination",
    "Park Two Jeep on Parking Destination",
    "Park Two Limo on Truck",
    "Park Two Limo on Truck",
    "Follow Arrow, Drive Truck to Destination",
    "Park Two Limo on Parking Destination",
    "Park Two Limo on Parking Destination",
};

}  // namespace

// The bound comes from the table itself: 14 gives the last statement, 15 and -1 give null.
// Adjacent string literals join into one entry, so a comma lost between two statements would merge
// them and shift all later ones by one level.
const char* startmission::statementFor(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= static_cast<int>(std::size(kStatements))) return nullptr;
  return kStatements[levelIndex];
}

void startmission::StartMission() {
  state::playOneShotOn(*this, btnsound);
  state::setActive(missionDialoge, false);
  // Started before the camera lookup, so `again` is cleared even when no camera is found and the
  // method returns early.
  StartSequence(&startmission::mission);
  platform::GameObject* camera = platform::GameObject::findWithTag("MainCamera");
  if (!camera) return;
  // If this is the first enable, TimeController::start reads the level index now, so the index
  // must be set before the button is pressed.
  if (auto* countdown = camera->getComponent<TimeController>()) countdown->setEnabled(true);
  if (auto* follow = camera->getComponent<player::SmoothFollow>()) {
    follow->setEnabled(true);
    follow->player_cams();
    // The test avoids asking a missing maincam for its transform; the target passed is then null.
    follow->CameraSwitch(maincam ? &maincam->transform() : nullptr, 20, 10);
  }
  if (auto* dialogs = camera->getComponent<GameDialogs>()) dialogs->ShowUI();
}

platform::Sequence startmission::mission() {
  // The zero wait keeps `again` true for the rest of the frame in which the button was pressed.
  co_await platform::WaitSeconds{0};
  // Repeats the enabling in StartMission; the limit is not reloaded, since start() belongs to the
  // first enable.
  if (auto* countdown = state::componentOnTagged<TimeController>("MainCamera"))
    countdown->setEnabled(true);
  again = false;
}

platform::Sequence startmission::missionstart() {
  // Written before the wait, so the panel opens with its text in place; a level change during the
  // 2.5 seconds does not alter it.
  if (const char* text = statementFor(GlobalScripts::CurrLevelIndex); text && statementtxt)
    statementtxt->setText(text);
  co_await platform::WaitSeconds{2.5};
  state::setActive(missionDialoge, true);
}

void startmission::checkSetup(platform::SetupCheck& check) const {
  check.require(maincam, "maincam");
  check.require(missionDialoge, "missionDialoge");
  check.require(statementtxt, "statementtxt");
  check.require(btnsound, "btnsound");
}
