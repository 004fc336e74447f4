/*
 * Holds the weapon selection and fires the selected launcher from the current form's nozzle.
 * onfireweapon only sets a flag; while it is set, update calls fireweapon, which poses the
 * launcher before shooting. changeweaponsystem moves the selection and brings the models and the
 * button icon into line, and the salvo hook passes shots on to the controller on "controls".
 */
#include "weapons/WeaponController.h"

#include <cstddef>
#include <string>

#include "mission/RoboTransformControler_KP.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "state/SceneRefs.h"

namespace {

// Gives null for an index outside the list, so callers need no range check. The result points into
// the list itself and must not be kept across a change to it.
template <class T>
const T* at(const std::vector<T>& list, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// Null covers both an index outside the list and a reference whose object is gone.
platform::GameObject* objectAt(const std::vector<platform::Ref<platform::GameObject>>& list,
                               int32_t index) {
  const platform::Ref<platform::GameObject>* ref = at(list, index);
  return ref ? ref->get() : nullptr;
}

}  // namespace

void WeaponController::start() { checkfire = false; }

void WeaponController::update() {
  // No pacing is applied here: shoot is called on each frame the flag is set.
  if (checkfire) fireweapon();
}

void WeaponController::onfireweapon(bool setcheckfire) { checkfire = setcheckfire; }

packages::WeaponLauncher* WeaponController::launcherAt(int32_t index) const {
  platform::GameObject* weapon = objectAt(WeaponLists, index);
  return weapon ? weapon->getComponent<packages::WeaponLauncher>() : nullptr;
}

void WeaponController::fireweapon() {
  // The selected weapon must exist before it is moved: a selection outside the set, or a
  // launcher removed since, leaves nothing to move or shoot.
  packages::WeaponLauncher* launcher = launcherAt(CurrentWeapon);
  if (!launcher) return;
  const auto* controller = getComponent<RoboTransformControler_KP>();
  platform::GameObject* form = controller ? controller->current_obj : nullptr;
  platform::Transform* nozzle = form ? form->transform().find("rocketnozzle") : nullptr;
  if (!nozzle) return;  // a form without a nozzle cannot fire
  platform::Transform& weapon = launcher->transform();
  // Position and rotation are set anew before each shot, because the nozzle moves with the form
  // and belongs to another object once the form changes.
  weapon.setPosition(nozzle->position());
  weapon.setEulerAngles(nozzle->eulerAngles());
  launcher->shoot();
}

void WeaponController::changeweaponsystem() {
  // The set cycles 0, 1, 2, 3, 0; a selection the scene left outside it starts again at 0.
  CurrentWeapon = CurrentWeapon >= 0 && CurrentWeapon < kWeaponCount - 1 ? CurrentWeapon + 1 : 0;

  const auto* controller = getComponent<RoboTransformControler_KP>();
  const platform::GameObject* form = controller ? controller->current_obj : nullptr;
  // Other forms skip the models, but the selection and the icon still change for them.
  if (form && (form->name() == "robo" || form->name() == "robot")) {
    // Everything goes off before the selected model goes on, so it does not matter which one was
    // showing.
    for (const auto& model : roboweaponlist) state::setActive(model.get(), false);
    state::setActive(objectAt(roboweaponlist, CurrentWeapon), true);
  }

  platform::GameObject* button = weaponsbuttons.get();
  auto* image = button ? button->getComponent<platform::Image>() : nullptr;
  const platform::SpritePtr* icon = at(images, CurrentWeapon);
  // With no icon at this index the button keeps its previous picture.
  if (image && icon) image->sprite = *icon;
}

// Shoots from wherever the launcher stands: unlike fireweapon it needs no form or nozzle and does
// not move the weapon.
void WeaponController::LaunchWeapon(int32_t index) {
  if (packages::WeaponLauncher* launcher = launcherAt(index)) launcher->shoot();
}

void WeaponController::LaunchWeapon() { LaunchWeapon(CurrentWeapon); }

// The hook captures nothing, so it does not depend on this controller's lifetime; it looks up the
// "controls" object afresh at each call. Every kind of shot is passed on, while only the muzzle
// flash is logged.
packages::WeaponLauncher::ShotHook WeaponController::salvoHook() {
  return [](packages::WeaponLauncher&, packages::WeaponLauncher::Shot shot, platform::GameObject*) {
    if (shot == packages::WeaponLauncher::Shot::MuzzleFlash) platform::Log::line("firebuttonin");
    if (auto* controller = state::componentOnTagged<RoboTransformControler_KP>("controls"))
      controller->onfirewithweaponsystem();
  };
}

void WeaponController::checkSetup(platform::SetupCheck& check) const {
  constexpr auto kCount = static_cast<std::size_t>(kWeaponCount);
  check.requireFilled(WeaponLists, "WeaponLists", kCount);
  // Each entry is checked under its own index, so a launcher gone from the third place is named as
  // WeaponLists[2].
  for (std::size_t i = 0; i < WeaponLists.size(); ++i)
    check.require(WeaponLists[i].alive(), "WeaponLists[" + std::to_string(i) + "]");
  check.requireFilled(roboweaponlist, "roboweaponlist", kCount);
  check.requireFilled(images, "images", kCount);
  check.require(weaponsbuttons.alive(), "weaponsbuttons");
}
