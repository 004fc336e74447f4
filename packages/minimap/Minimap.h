#pragma once
// The minimap: a round radar panel on the interface that follows one transform (the game sets it
// after every form change) and shows a dot for every active object carrying one of `enemyTags`
// within `radius` world units of it. The map turns with the followed object: what lies ahead
// of it is up. Dots are images below the panel, made once (`maxDots` of them) and shown or
// hidden every frame, so a running map allocates nothing.
//
//   Minimap* map = Minimap::create(scene, &hud->transform(), "Mapplayer", {1, 1}, {-20, -20}, 200);
//   map->setFollowedTransform(&form->transform());
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"

namespace platform {
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace platform

namespace packages {

class Minimap : public platform::Component {
 public:
  std::vector<std::string> enemyTags = {"Enemy", "tank"};
  float radius = 150;  // world units from the followed object to the panel's edge
  float dotSize = 10;  // canvas units
  platform::Color dotColor{1, 0.15f, 0.1f, 1};
  int maxDots = 48;  // the nearest are not picked: beyond this many, the rest go unshown

  void setFollowedTransform(platform::Transform* followed);
  platform::Transform* followedTransform() const;
  int shownDots() const { return shown_; }
  // The dot images, in order; the first shownDots() are in use.
  const std::vector<platform::Ref<platform::Image>>& dots() const { return dots_; }

  // A round panel of `size` × `size` canvas units on the canvas element `parent`, anchored (with
  // its pivot) at `anchor` and `position` off it.
  static Minimap* create(platform::Scene& scene, platform::Transform* parent, std::string name,
                         platform::Vector2 anchor, platform::Vector2 position, float size);

  void awake() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void show(int count);  // the first `count` dots on, the rest off
  bool place(const platform::GameObject& enemy, const platform::Transform& centre, float scale,
             int dot);

  platform::Ref<platform::GameObject> followed_;
  std::vector<platform::Ref<platform::Image>> dots_;
  std::vector<platform::GameObject*> found_;  // reused by every frame's look-up
  int shown_ = 0;
};

}  // namespace packages
