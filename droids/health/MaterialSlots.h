#pragma once
// The materials of every mesh renderer in an object and below it, each slot as this object's
// private copy: a hurt flash or a burn then changes this droid only, and every part keeps its
// own colours while they all flash or burn together.
#include <string_view>
#include <vector>

#include "platform/render/Material.h"

namespace platform {
class GameObject;
}

class MaterialSlots {
 public:
  // Swaps every slot for a private copy of what it holds (inactive parts included).
  void capture(platform::GameObject& root);
  // Swaps every slot for a fresh copy of `look` that keeps the slot's own main colour.
  void replaceWith(platform::GameObject& root, const platform::Material& look);

  bool empty() const { return materials_.empty(); }
  // The first slot found; the one whose values the others follow.
  platform::MaterialPtr first() const;

  float getFloat(std::string_view name) const;  // of the first slot; 0 when there is none
  void setFloat(std::string_view name, float value);
  float damageAlpha() const;         // the first slot's flash strength
  void setDamageAlpha(float alpha);  // every slot keeps its flash colour, with this strength

 private:
  std::vector<platform::MaterialPtr> materials_;
};
