#pragma once
// The robot selection, on the screen's camera object: browses the three robots with a camera
// that glides between their viewpoints, unlocks a locked robot through a rewarded video and
// stores the confirmed robot under "Robot".
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

class CameraController_KP : public platform::Component {
 public:
  // Scene-set fields.
  std::vector<platform::GameObject*> views;  // one viewpoint per robot, robots 0 to 2
  float transitionSpeed = 2;                 // blend rate towards the viewpoint, per second
  platform::GameObject* unlockBtn = nullptr;
  platform::GameObject* playBtn = nullptr;

  void checkSetup(platform::SetupCheck& check) const override;  // the fields content must fill

  inline static int32_t count = 0;  // the robot on show

  void start() override;       // opens on robot 0
  void update() override;      // aims at the viewpoint of the robot on show
  void lateUpdate() override;  // the camera glide

  void _next();
  void _previous();
  void IsUnlock();
  void WatchVideo();
  void UnlockRobot();
  void _Selected();
  void nextScene();
  void _back();

 private:
  platform::GameObject* currentView = nullptr;
};
