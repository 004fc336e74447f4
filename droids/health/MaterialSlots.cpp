/*
 * Keeps one flat list of the materials on the renderers under an object, so that a caller reads a
 * value from the first and writes it to them all. capture or replaceWith has to fill the list;
 * while it is empty the getters return 0 and the setters do nothing. Both start the list afresh,
 * so it never mixes old materials with new.
 */
#include "droids/health/MaterialSlots.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace param = platform::param;

namespace {
std::vector<platform::MeshRenderer*> renderersOf(platform::GameObject& root) {
  std::vector<platform::MeshRenderer*> renderers;
  root.getComponentsInChildren<platform::MeshRenderer>(renderers, true);
  return renderers;
}
}  // namespace

void MaterialSlots::capture(platform::GameObject& root) {
  materials_.clear();
  // materials() is the call that gives private copies, unlike sharedMaterials() below. Empty slots
  // are left out of the list.
  for (platform::MeshRenderer* renderer : renderersOf(root))
    for (const platform::MaterialPtr& m : renderer->materials())
      if (m) materials_.push_back(m);
}

void MaterialSlots::replaceWith(platform::GameObject& root, const platform::Material& look) {
  materials_.clear();
  for (platform::MeshRenderer* renderer : renderersOf(root)) {
    std::vector<platform::MaterialPtr> slots;
    // An empty slot gets a copy of the look too, which keeps the number and order of slots. Each
    // copy goes both to the renderer and into the list, so later writes reach what is drawn.
    for (const platform::MaterialPtr& old : renderer->sharedMaterials()) {
      platform::MaterialPtr copy = look.clone();
      if (old && old->hasColor(param::kColor)) copy->setColor(param::kColor, old->color());
      slots.push_back(copy);
      materials_.push_back(copy);
    }
    renderer->setSharedMaterials(std::move(slots));
  }
}

platform::MaterialPtr MaterialSlots::first() const {
  return materials_.empty() ? nullptr : materials_.front();
}

float MaterialSlots::getFloat(std::string_view name) const {
  return materials_.empty() ? 0.0f : materials_.front()->getFloat(name);
}

void MaterialSlots::setFloat(std::string_view name, float value) {
  for (const platform::MaterialPtr& m : materials_) m->setFloat(name, value);
}

float MaterialSlots::damageAlpha() const {
  return materials_.empty() ? 0.0f : materials_.front()->getColor(param::kDamageColor).a;
}

void MaterialSlots::setDamageAlpha(float alpha) {
  for (const platform::MaterialPtr& m : materials_) {
    platform::Color c = m->getColor(param::kDamageColor);
    c.a = alpha;
    m->setColor(param::kDamageColor, c);
  }
}
