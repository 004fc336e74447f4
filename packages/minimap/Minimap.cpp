/*
 * Projects tagged objects around the followed one onto a round panel, using a pool of dot images.
 * create() builds the panel and awake() fills the pool. lateUpdate() then goes through the tags,
 * lets place() position one dot for each object in range, and passes the count to show(). The dot
 * index advances only when place() succeeds, so the dots in use run from 0 without gaps.
 */
#include "packages/minimap/Minimap.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Ui.h"

namespace packages {
namespace {

const platform::SpritePtr& discSprite() {
  static const platform::SpritePtr disc = platform::Sprite::rounded("Minimap Disc", 64, 32);
  return disc;
}

}  // namespace

Minimap* Minimap::create(platform::Scene& scene, platform::Transform* parent, std::string name,
                         platform::Vector2 anchor, platform::Vector2 position, float size) {
  platform::GameObject* panel = scene.createObject(std::move(name), parent);
  platform::RectTransform::ensure(*panel).anchorAt(anchor, position, {size, size});
  platform::Image* back = panel->addComponent<platform::Image>();
  back->sprite = discSprite();
  back->color = {0, 0, 0, 0.45f};
  back->raycastTarget = false;
  return panel->addComponent<Minimap>();
}

void Minimap::setFollowedTransform(platform::Transform* followed) {
  followed_ = followed ? &followed->gameObject() : nullptr;
}

platform::Transform* Minimap::followedTransform() const {
  platform::GameObject* followed = followed_.get();
  return followed ? &followed->transform() : nullptr;
}

void Minimap::awake() {
  // Counting starts at the dots already made, so a repeated call adds only what is lacking.
  // maxDots and dotColor are read here, and changing them later leaves existing dots as they are.
  for (int i = static_cast<int>(dots_.size()); i < maxDots; ++i) {
    platform::GameObject* dot = gameObject().scene().createObject("Dot", &transform());
    platform::RectTransform::ensure(*dot).anchorAt({0.5f, 0.5f}, {0, 0}, {dotSize, dotSize});
    platform::Image* image = dot->addComponent<platform::Image>();
    image->sprite = discSprite();
    image->color = dotColor;
    image->raycastTarget = false;
    dot->setActive(false);
    dots_.emplace_back(image);
  }
}

void Minimap::lateUpdate() {
  const platform::Transform* centre = followedTransform();
  const auto* panel = platform::RectTransform::of(gameObject());
  if (!centre || !panel) return show(0);
  // Canvas units per world unit: the radius reaches the panel's edge, less half a dot.
  const float reach = std::min(panel->sizeDelta.x, panel->sizeDelta.y) / 2 - dotSize / 2;
  // A 200-unit panel with 10-unit dots has a reach of 95; at radius 150 the scale is 0.633, so an
  // enemy 75 units away sits 47.5 from the centre. A reach or radius that is not positive gives 0
  // instead of a division.
  const float scale = reach > 0 && radius > 0 ? reach / radius : 0;
  int count = 0;
  for (const std::string& tag : enemyTags) {
    platform::GameObject::findGameObjectsWithTag(tag, found_);
    for (const platform::GameObject* enemy : found_) {
      // When dots run out, tags listed earlier in enemyTags have had first claim on them.
      if (count == static_cast<int>(dots_.size())) break;
      if (place(*enemy, *centre, scale, count)) ++count;
    }
  }
  show(count);
}

void Minimap::onDisable() { show(0); }

bool Minimap::place(const platform::GameObject& enemy, const platform::Transform& centre,
                    float scale, int dot) {
  platform::Vector3 offset = enemy.transform().position() - centre.position();
  // Height is dropped before the range test, so an object far above the followed one still shows
  // at the centre.
  offset.y = 0;
  if (glm::length(offset) > radius) return false;
  // Into the followed object's heading: its forward is the panel's up, its right the right.
  platform::Vector3 ahead = centre.forward();
  ahead.y = 0;
  // A followed object facing straight up or down has no flat heading to normalize, so the world's
  // forward becomes the panel's up.
  if (glm::length(ahead) < 1e-4f) ahead = platform::vec::forward;
  ahead = glm::normalize(ahead);
  // The heading turned a quarter clockwise seen from above: ahead (0, 0, 1) gives right (1, 0, 0).
  const platform::Vector3 right{ahead.z, 0, -ahead.x};
  platform::Image* image = dots_[static_cast<size_t>(dot)].get();
  if (!image) return false;
  platform::RectTransform::ensure(image->gameObject()).anchoredPosition =
      platform::Vector2{glm::dot(offset, right), glm::dot(offset, ahead)} * scale;
  return true;
}

void Minimap::show(int count) {
  shown_ = count;
  for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
    if (platform::Image* image = dots_[static_cast<size_t>(i)].get())
      image->gameObject().setActive(i < count);
  }
}

}  // namespace packages
