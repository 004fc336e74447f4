#pragma once
// What the colour components share: the painted part and one material list per robot. When
// the component starts, the part wears the list of the robot chosen on the robot selection
// ("Robot" 0 red, 1 green, 2 yellow); any other value leaves the authored materials.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {
class GameObject;
}

namespace player {

class FormColours : public platform::Component {
 public:
  platform::GameObject* head1 = nullptr;               // the painted part
  std::vector<platform::MaterialPtr> Red;              // robot 0
  std::vector<platform::MaterialPtr> Green;            // robot 1
  std::vector<platform::MaterialPtr> Yellow;           // robot 2
  std::vector<platform::MaterialPtr> materials, blue;  // kept for the scene; no rule uses them

 protected:
  // Paints head1's skinned mesh renderer, or its plain one, by "Robot".
  void paint(bool skinned) const;
};

}  // namespace player
