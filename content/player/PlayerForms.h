#pragma once
// The player's forms as the city places them: the five form slots at the robot's default pose
// (all but the robot hidden), the animated robot, the camera points and the two effects.
#include <array>
#include <vector>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace content::player {

struct FormTemplates;

struct Forms {
  std::array<platform::GameObject*, 5> slots{};  // robot, leopard, bike, helicopter, plane
  platform::GameObject* animrobot = nullptr;
  platform::GameObject* robotCam = nullptr;   // camera point on the robot
  platform::GameObject* changeCam = nullptr;  // camera point of the change view
  std::vector<platform::GameObject*> effects;
};
Forms buildForms(platform::Scene& scene, const FormTemplates& templates);

}  // namespace content::player
