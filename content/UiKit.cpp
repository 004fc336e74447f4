/*
 * Builds the game's interface as scene objects, each with a RectTransform and the components that
 * draw it. Placed elements go through element(), which creates the child and applies its Place;
 * canvases, groups and dialog roots are stretched instead. Larger pieces are assembled from
 * smaller ones, and some functions later find children by name ("Panel", "Header", "Title",
 * "Label"), so those names must stay the same on both sides. No builder attaches a click handler;
 * the caller does that with the Button it gets back.
 */
#include "content/UiKit.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::ui {
namespace {

using platform::Color;
using platform::SpritePtr;
using platform::Vector2;

// Made on the first call and then shared by panels and rectangular buttons, which differ only in
// size and tint.
const SpritePtr& panelSprite() {
  static const SpritePtr sprite = platform::Sprite::rounded("ui/panel", 48, 14);
  return sprite;
}

const SpritePtr& discSprite() {
  static const SpritePtr sprite = platform::Sprite::rounded("ui/disc", 128, 64);
  return sprite;
}

platform::GameObject* element(platform::Scene& scene, platform::Transform& parent,
                              std::string_view name, const Place& place) {
  platform::GameObject* object = scene.createObject(std::string(name), &parent);
  platform::RectTransform& rect = platform::RectTransform::ensure(*object);
  rect.anchorAt(place.anchor, place.position, place.size);
  // A negative x is the mark for "no pivot given", from the default {-1, -1} in Place. Only x is
  // tested, so a pivot with a negative x is ignored whatever its y.
  if (place.pivot.x >= 0) rect.pivot = place.pivot;
  return object;
}

// The caption of both button kinds, filling its owner but for 6 units at each edge. insetLabel()
// finds it by the name "Label".
platform::Text* label(platform::Scene& scene, platform::GameObject& owner, std::string_view content,
                      float fontSize) {
  platform::GameObject* object = scene.createObject("Label", &owner.transform());
  platform::RectTransform::ensure(*object).stretch(6);
  auto* text = object->addComponent<platform::Text>();
  text->alignment = platform::TextAnchor::MiddleCenter;
  text->fontSize = fontSize;
  text->wrap = false;
  text->color = kText;
  // The text lies over the button's face, so it must let the pointer through to it.
  text->raycastTarget = false;
  text->setText(content);
  return text;
}

}  // namespace

platform::GameObject* canvas(platform::Scene& scene, std::string_view name, int sortOrder) {
  platform::GameObject* object = scene.createObject(std::string(name));
  auto* c = object->addComponent<platform::Canvas>();
  c->sortOrder = sortOrder;
  platform::RectTransform::ensure(*object).stretch();
  return object;
}

platform::GameObject* group(platform::Scene& scene, platform::Transform& parent,
                            std::string_view name) {
  platform::GameObject* object = scene.createObject(std::string(name), &parent);
  platform::RectTransform::ensure(*object).stretch();
  return object;
}

platform::Image* panel(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                       const Place& place, Color color) {
  platform::GameObject* object = element(scene, parent, name, place);
  auto* image = object->addComponent<platform::Image>();
  image->sprite = panelSprite();
  image->type = platform::Image::Type::Sliced;
  image->color = color;
  return image;
}

platform::Image* disc(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                      const Place& place, Color color) {
  platform::GameObject* object = element(scene, parent, name, place);
  auto* image = object->addComponent<platform::Image>();
  image->sprite = discSprite();
  // Keeps the disc round even when the place's width and height differ.
  image->preserveAspect = true;
  image->color = color;
  return image;
}

// Returns the full-screen dim root, not the panel, so switching the returned object off hides both
// the panel and the layer that blocks the pointer. Below it the nesting is "Panel", "Header",
// "Title", which framedDialog() relies on.
platform::GameObject* dialog(platform::Scene& scene, platform::Transform& parent,
                             std::string_view name, Vector2 size, Color accent,
                             std::string_view title) {
  // A full-screen dim layer under the panel takes the pointer, so play below cannot be touched.
  platform::GameObject* root = scene.createObject(std::string(name), &parent);
  platform::RectTransform::ensure(*root).stretch();
  root->addComponent<platform::Image>()->color = Color(0, 0, 0, 0.45f);

  platform::Image* body = panel(scene, root->transform(), "Panel", {{0.5f, 0.5f}, {0, 0}, size});
  // The strip hangs from the panel's top edge, 10 units down and 10 in from each side: a panel 600
  // wide gets a strip of 580.
  platform::Image* strip =
      panel(scene, body->transform(), "Header", {{0.5f, 1}, {0, -10}, {size.x - 20, 76}}, accent);
  text(scene, strip->transform(), "Title", {{0.5f, 0.5f}, {0, 0}, {size.x - 40, 70}}, title, 44);
  return root;
}

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size and
// the position moves the centre. For left 10, right 30, top 20 and bottom 60 the size is 40
// narrower and 80 lower than the parent, and the centre moves 10 left and 20 up.
void inset(platform::GameObject& object, float left, float right, float top, float bottom) {
  platform::RectTransform& rect = platform::RectTransform::ensure(object);
  rect.setAnchors({0, 0}, {1, 1});
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {-(left + right), -(top + bottom)};
  rect.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

platform::GameObject* framedDialog(platform::Scene& scene, platform::Transform& parent,
                                   std::string_view name, float side, float top, float bottom,
                                   Color accent, std::string_view title) {
  // The 600 by 400 size only gets the dialog built; the panel, header and title are all laid out
  // again below.
  platform::GameObject* root = dialog(scene, parent, name, {600, 400}, accent, title);
  platform::Transform& body = *root->transform().find("Panel");
  inset(body.gameObject(), side, side, top, bottom);
  platform::Transform& strip = *body.find("Header");
  platform::RectTransform& header = platform::RectTransform::ensure(strip.gameObject());
  // dialog() gave the strip a fixed width. Anchored to both top corners, it follows the panel's
  // width instead, still 10 units in at each side.
  header.setAnchors({0, 1}, {1, 1});
  header.pivot = {0.5f, 1};
  header.sizeDelta = {-20, 76};
  header.anchoredPosition = {0, -10};
  platform::RectTransform::ensure(strip.find("Title")->gameObject()).stretch(4);
  return root;
}

platform::Text* title(platform::Scene& scene, platform::Transform& parent,
                      std::string_view content) {
  platform::Text* t =
      text(scene, parent, "Title", {{0.5f, 1}, {0, -kEdgeY}, {600, 70}}, content, 48);
  // Clear of a corner button on each side, with a little air.
  const float corner = kEdgeX + kCornerButton.size.x + 16;
  platform::RectTransform& rect = platform::RectTransform::ensure(t->gameObject());
  rect.setAnchors({0, 1}, {1, 1});
  // Each side gives up 48 + 200 + 16 = 264 units, so on a parent 1280 wide the title has 1280 -
  // 528 = 752. This replaces the 600 passed to text() above.
  rect.sizeDelta = {-2 * corner, 70};
  t->wrap = false;
  t->bestFit = true;
  t->bestFitMaxSize = 48;
  t->bestFitMinSize = 32;
  return t;
}

platform::Text* text(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                     const Place& place, std::string_view content, float fontSize,
                     platform::TextAnchor alignment, Color color) {
  platform::GameObject* object = element(scene, parent, name, place);
  auto* t = object->addComponent<platform::Text>();
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  // Plain text never takes the pointer, so it can be laid over a control without blocking it.
  t->raycastTarget = false;
  t->setText(content);
  return t;
}

platform::Button* button(platform::Scene& scene, platform::Transform& parent, std::string_view name,
                         const Place& place, std::string_view caption, Color color,
                         float fontSize) {
  platform::GameObject* object = element(scene, parent, name, place);
  auto* face = object->addComponent<platform::Image>();
  face->sprite = panelSprite();
  face->type = platform::Image::Type::Sliced;
  face->color = color;
  auto* b = object->addComponent<platform::Button>();
  label(scene, *object, caption, fontSize);
  return b;
}

void insetLabel(platform::Button& button, float left) {
  platform::Transform* label = button.gameObject().transform().find("Label");
  if (!label) return;
  platform::RectTransform& rect = platform::RectTransform::ensure(label->gameObject());
  // Starting again from the full stretch keeps repeated calls from adding up. Narrowing by `left`
  // and moving right by half of it shifts only the left edge: for 40, the width drops by 40 and
  // the centre moves 20, leaving the right edge where it was.
  rect.stretch(6);
  rect.sizeDelta.x -= left;
  rect.anchoredPosition.x += left * 0.5f;
}

platform::Button* roundButton(platform::Scene& scene, platform::Transform& parent,
                              std::string_view name, const Place& place, std::string_view caption,
                              Color color, float fontSize) {
  platform::GameObject* object = element(scene, parent, name, place);
  auto* face = object->addComponent<platform::Image>();
  face->sprite = discSprite();
  face->preserveAspect = true;
  face->color = color;
  auto* b = object->addComponent<platform::Button>();
  label(scene, *object, caption, fontSize);
  return b;
}

}  // namespace content::ui
