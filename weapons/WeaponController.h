#pragma once
// The weapon set on the controller object (tagged "controls"): four weapon-system launchers,
// one of them selected. While the weapon button is held the selected launcher is moved to the
// current form's "rocketnozzle" and shot every frame (its own fire rate spaces the salvoes); the
// weapon-change button cycles the selection, the robot's weapon model and the button's icon.
#include <cstdint>
#include <vector>

#include "packages/weaponsystem/WeaponLauncher.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace platform {
class GameObject;
}

class WeaponController : public platform::Component {
 public:
  static constexpr int32_t kWeaponCount = 4;

  // Scene-set, indexed by the weapon number.
  std::vector<platform::Ref<platform::GameObject>> WeaponLists;     // the launcher objects
  std::vector<platform::Ref<platform::GameObject>> roboweaponlist;  // models on the robot
  int32_t CurrentWeapon = 0;                                        // the selected weapon, 0..3
  std::vector<platform::SpritePtr> images;                          // the icon of each weapon
  platform::Ref<platform::GameObject> weaponsbuttons;  // the weapon button, showing the icon
  bool checkfire = false;                              // the weapon button is held

  void onfireweapon(bool setcheckfire);
  void fireweapon();
  void changeweaponsystem();
  void LaunchWeapon(int32_t index);
  void LaunchWeapon();

  // What every launcher of the set hears at each salvo: the kill refresh is scheduled on the
  // controller once for the muzzle flash and once for every projectile. Content installs it as
  // each launcher's onShot.
  static packages::WeaponLauncher::ShotHook salvoHook();

  void start() override;
  void update() override;
  void checkSetup(platform::SetupCheck& check) const override;

 private:
  packages::WeaponLauncher* launcherAt(int32_t index) const;  // null outside the set
};
