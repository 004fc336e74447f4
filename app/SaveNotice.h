#pragma once
// A small line at the bottom of the main menu when saved progress cannot be written this run (a
// read-only data folder, a store another program holds): the player learns it before playing,
// not after losing a level's unlock. Kept across scene loads; shown only on the main menu.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Scene;
class Text;
}  // namespace platform

namespace app {

class SaveNotice final : public platform::Component {
 public:
  static constexpr int kSortOrder = 29000;  // above the game, below the host's overlay
  static constexpr const char* kText = "Progress will not be saved this run.";

  // Builds the notice as a root of `scene`, kept across loads; shown while the active scene is
  // at position `menuPosition` of the scene list.
  static SaveNotice* create(platform::Scene& scene, int menuPosition);

  void update() override;

 private:
  int menuPosition_ = 0;
  platform::Ref<platform::GameObject> label_;
};

}  // namespace app
