#include "content/player/PlayerForms.h"

#include <string>

#include "content/city/CityParts.h"
#include "content/player/FormAssemblies.h"
#include "content/player/FormTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::player {

using platform::GameObject;
using platform::Vector3;

Forms buildForms(platform::Scene& scene, const FormTemplates& t) {
  const city::Pose& home = city::kRobotDefault;
  const platform::Quaternion facing = platform::math::euler(0, home.yaw, 0);
  Forms f;

  GameObject* robot = platform::instantiate(t.robot, home.position, facing);
  robot->setTag("Player");
  f.robotCam = scene.createObject("RobotCam", &robot->transform());
  // The follow camera aims at this point from behind and above it: above the robot's head, so
  // the robot stands in the lower half of the screen, the street ahead clear above it.
  f.robotCam->transform().setLocalPosition({0, 5, 0});
  f.slots[0] = robot;

  const platform::Template* vehicles[] = {&t.leopard, &t.bike, &t.helicopter, &t.plane};
  for (std::size_t i = 1; i < f.slots.size(); ++i) {
    f.slots[i] = platform::instantiate(*vehicles[i - 1], home.position, platform::math::identity());
    f.slots[i]->setTag("Player");
    f.slots[i]->setActive(false);  // the level starts in the robot form
  }

  f.animrobot = platform::instantiate(t.robot);
  f.animrobot->setName("Animrobot");
  f.animrobot->setActive(false);

  f.changeCam = scene.createObject("TransformationCam");
  f.changeCam->transform().setPosition(home.position + Vector3(0, 3, 0));

  for (int i = 0; i < 2; ++i) {
    GameObject* effect = platform::instantiate(
        t.effect, home.position, platform::math::euler(0, 22.5f * static_cast<float>(i), 0));
    effect->setName("TransformEffect" + std::to_string(i));
    effect->transform().setLocalScale(Vector3(1.0f + 0.5f * static_cast<float>(i)));
    effect->setActive(false);
    f.effects.push_back(effect);
  }
  equipForms(f);
  return f;
}

}  // namespace content::player
