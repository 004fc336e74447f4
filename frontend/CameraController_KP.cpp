/*
 * Steps an index through the robots and lets the camera follow it. The buttons change count;
 * update turns it into a viewpoint and lateUpdate moves the camera towards that. Each change of
 * count is followed by IsUnlock, which reads the stored unlock flag and shows either the play or
 * the unlock button. As count is static, it outlives the screen object.
 */
#include "frontend/CameraController_KP.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/AndroidTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenes/SceneManager.h"
#include "state/PrefKeys.h"
#include "state/SceneList.h"
#include "state/SceneRefs.h"

using platform::SceneManager;
using platform::Vector3;
using state::setActive;

namespace {

// `from` moved towards `to` by the share t of the shorter arc between them.
float blendAngle(float from, float to, float t) {
  // The remainder lies between -360 and 360, and one correction brings it within half a turn. From
  // 350 to 10 it is -340, which becomes 20, so the camera turns through 360 and not back through
  // the whole circle.
  float difference = std::fmod(to - from, 360.0f);
  if (difference > 180) difference -= 360;
  if (difference < -180) difference += 360;
  return from + difference * t;
}

}  // namespace

void CameraController_KP::start() {
  platform::Time::timeScale = 1;
  // Being static, count would otherwise still hold the robot from the last visit.
  count = 0;
  // Robot 0 is unlocked on every start, before IsUnlock reads the flag, so there is a robot to
  // play with even on a first run.
  platform::Prefs::SetInt(prefkeys::robotUnlock(0), 1);
  IsUnlock();
}

void CameraController_KP::update() { currentView = state::element(views, count); }

void CameraController_KP::lateUpdate() {
  if (!currentView) return;
  // The share of the remaining way covered this frame, so the glide slows as it nears the view. At
  // speed 2 a frame of 0.02 s covers 0.04 of it; one of 0.5 s or more lands on the view, and the
  // clamp prevents overshooting.
  const float t = std::clamp(platform::Time::deltaTime * transitionSpeed, 0.0f, 1.0f);
  platform::Transform& camera = transform();
  const platform::Transform& view = currentView->transform();
  camera.setPosition(platform::math::lerp(camera.position(), view.position(), t));
  const Vector3 from = camera.eulerAngles();
  const Vector3 to = view.eulerAngles();
  camera.setEulerAngles(Vector3(blendAngle(from.x, to.x, t), blendAngle(from.y, to.y, t),
                                blendAngle(from.z, to.z, t)));
}

void CameraController_KP::IsUnlock() {
  const bool unlocked = platform::Prefs::GetInt(prefkeys::robotUnlock(count)) != 0;
  setActive(playBtn, unlocked);
  setActive(unlockBtn, !unlocked);
}

void CameraController_KP::_next() {
  count = count == static_cast<int32_t>(views.size()) - 1 ? 0 : count + 1;
  IsUnlock();
}

void CameraController_KP::_previous() {
  // Going back from robot 0 wraps to 2, the last of the three viewpoints that checkSetup asks for.
  count = count == 0 ? 2 : count - 1;
  IsUnlock();
}

void CameraController_KP::WatchVideo() {
  // The reward may come after this screen has gone: the unlock is stored regardless, and only
  // a screen that still exists has its buttons refreshed.
  platform::Ref<CameraController_KP> screen = this;
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, [screen] {
    CameraController_KP* live = screen.get();
    if (live && !live->destroyed()) {
      live->UnlockRobot();
    } else {
      // Works without the screen because count is static; only the buttons need a live object.
      platform::Prefs::SetInt(prefkeys::robotUnlock(count), 1);
    }
  });
}

void CameraController_KP::UnlockRobot() {
  platform::Prefs::SetInt(prefkeys::robotUnlock(count), 1);
  IsUnlock();
}

void CameraController_KP::_Selected() {
  AndroidTool::single().Ad2Func();
  // Stored before the load is requested, so the choice is in the preferences when the next scene
  // reads them.
  platform::Prefs::SetInt(prefkeys::Robot, count);
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() + 1);
}

void CameraController_KP::nextScene() {
  SceneManager::LoadScene(SceneManager::GetActiveSceneIndex() + 1);
}

void CameraController_KP::_back() { SceneManager::LoadScene(scenelist::MainMenuName); }

void CameraController_KP::checkSetup(platform::SetupCheck& check) const {
  check.requireFilled(views, "views", 3);
  check.require(unlockBtn, "unlockBtn");
  check.require(playBtn, "playBtn");
}
