#pragma once
// The in-level controller on the object tagged "controls": reads the level index, activates the
// level's content, puts the robot on the level's start point, fixes the kill target, fills the
// HUD texts and shows the mission statement for five seconds. The same class carries the form
// changes, flight, firing and the kill refresh, which their own files fill in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace packages {
class JoystickMover;
}

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace platform

class RoboTransformControler_KP : public platform::Component {
 public:
  // Scene-set fields (assigned by the scene; the arrays are indexed as their comments say).
  platform::GameObject* Animrobot = nullptr;  // animated robot of a change from the robot
  platform::GameObject* Mapplayer = nullptr;  // the minimap
  platform::GameObject* UnlockHeliplane_text = nullptr;  // notice for a locked flying vehicle
  platform::GameObject* missionStatement = nullptr;      // statement panel shown at level start
  std::vector<platform::GameObject*> players;            // form objects by slot (robot first)
  std::vector<platform::GameObject*> playercams;         // 0: robot anchor, 1: change view
  std::vector<platform::GameObject*> playercanvas;       // 0: driving panel, 1: bike panel
  std::vector<platform::GameObject*> transformeffects;   // shown while a change plays
  std::vector<platform::GameObject*> flyuibtns;          // 0: fly, 1: land
  platform::GameObject* p_joystick = nullptr;            // the movement joystick
  std::vector<platform::GameObject*> Levels;             // content root per level index 0..4
  std::vector<platform::GameObject*> Playerpos;          // start point per level index 0..4
  std::vector<platform::GameObject*> targets;            // target group per level index 0..4
  platform::GameObject* current_obj = nullptr;           // the current form (set by code)
  platform::Text* statement = nullptr;                   // statement line of the panel
  platform::Text* completed = nullptr;                   // message line of the success dialog
  inline static bool flymode = false;                    // true while the player flies
  platform::GameObject* touchjugaar = nullptr;           // touch-steering overlay
  inline static int32_t carshitcount = 0;                // kills counted in this level
  platform::Vector3 resetpositon{0};                     // pose saved when a change begins
  platform::Vector3 resetrotation{0};
  platform::Text* TotalCarstext = nullptr;       // "kills/target"
  platform::Text* leveltext = nullptr;           // "Level n"
  platform::Text* totalstatementtext = nullptr;  // "Shoot n Droids"
  int32_t totalcarhit = 0;                       // the level's kill target
  platform::GameObject* showText1 = nullptr;     // hint texts, 2 seconds each
  platform::GameObject* showText2 = nullptr;
  platform::GameObject* Snakebtn = nullptr;  // hint buttons of the first levels
  platform::GameObject* Carbtn = nullptr;
  platform::AudioSource* audio = nullptr;  // plays the transformation sound
  std::shared_ptr<const platform::AudioClip> transformsound;

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill
  void start() override;                                        // the level start-up
  void update() override;  // the fly tilt and the cap on the kill counter

  void levelselection();
  void settext();
  platform::Sequence MissionStatement();
  void Show1();
  void Show2();
  void TextSnake();
  void TextCar();
  platform::Sequence ShowText1();
  platform::Sequence ShowText2();
  void offplayerrcccanvas();
  platform::GameObject* getcurrent_objplayer();
  // The Resume Button's second handler: hiding the dialogs took the ground vehicle's driving
  // panel away, and nothing else shows it again while the vehicle is driven.
  void reshowDrivingPanel();

  // Form changes: a request picks the new form from the form table and stages the change.
  void Transformmaton();
  void start_transformationto_Obj(const std::string& setobj);
  void transform_robotoobj(const std::string& setobj);
  void transform_objto_obj(const std::string& setobj);
  platform::Sequence starttransformation(std::string setobj);
  platform::Sequence starttransformation2(std::string setobj);
  void playtransformsound();
  void off_heliplanetext();

  // Flight: take-off and landing, the end of the climb, hovering.
  void onflymode(bool flybool);
  void off_alltranslate();
  void off_playeruptranslate();
  void off_playertranslate();

  // Firing and the kill refresh: every shot schedules a refresh of the kill counter six seconds
  // later, and the refresh that finds the target met wins the level.
  void onfire();
  void onfirewithweaponsystem();
  void updatecarhittext();

 private:
  void tiltFromJoystick();  // the fly tilt, every frame while flying
  void savePose();          // resetpositon and resetrotation from current_obj
  void showEffects(float raise);
  void hideEffects();
  void finishChange();
  packages::JoystickMover* joystickMover() const;
  void setJoystickGround();  // the vertical axis along the form's own forward axis
  void setJoystickFlight();  // the vertical axis along world up

  int64_t takeoffs_ = 0;       // take-offs so far
  int64_t endedClimbs_ = 0;    // ends of the climb run so far (one per take-off, in order)
  int64_t liftingFlight_ = 0;  // the take-off whose climb may still end; 0 after a landing
};
