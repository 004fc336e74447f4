#pragma once
// What the two joystick handlers share: the animator of their own object and the footstep
// fields, taken when first enabled (with `soundcheck` set), and the joysticks' events heard
// while enabled.
#include <memory>
#include <string_view>

#include "packages/joystick/JoystickEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace platform

namespace player {

class JoystickFormHandler : public platform::Component {
 public:
  platform::Animator* anim = nullptr;  // the animator of its own object (first enable)
  std::shared_ptr<const platform::AudioClip> footstepsound;
  platform::AudioSource* audio = nullptr;  // plays the footsteps
  bool soundcheck = false;                 // true while the footstep loop counts as started

  void onEnable() override;  // first enable: the animator, soundcheck set; then subscribes
  void onDisable() override;
  void onDestroy() override;

  virtual void OnJoystickMove(std::string_view joystickName, platform::Vector2 axes) = 0;
  virtual void OnJoystickMoveEnd(std::string_view joystickName, platform::Vector2 axes) = 0;

 private:
  void unsubscribe();

  bool firstEnabled_ = false;
  packages::JoystickEvents::Subscription moves_ = 0;
  packages::JoystickEvents::Subscription moveEnds_ = 0;
};

}  // namespace player
