#pragma once
// A fixed set of inactive copies of one template, made once, so that firing creates no scene
// objects. Every pool parks its copies under one shared container object; the container belongs
// to the scene it was made in and is made again in the next scene that needs one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
class GameObject;
struct Template;
}  // namespace platform

class SmallObjectPool {
 public:
  static constexpr std::string_view kContainerName = "_SmallObjectPoolContainer_";

  SmallObjectPool() = default;  // an empty pool: Get gives none
  // Makes `size` inactive copies of `prefab`, named after it with their index from 0.
  SmallObjectPool(const platform::Template& prefab, int size);

  // An inactive copy, left inactive for the caller to place and activate; none from an empty
  // pool. When every copy is in use the warning is logged and a busy copy is taken back.
  platform::GameObject* Get();
  // Takes a copy back: under the container again, deactivated.
  void Destroy(platform::GameObject* object);
  // Forgets every copy (the objects stay where they are).
  void Clear();

  int size() const { return static_cast<int>(pool.size()); }

  // The shared container, made in the current scene when there is none (or the last one went
  // with its scene).
  static platform::GameObject& container();

  std::vector<platform::Ref<platform::GameObject>> pool;
  int cacheIndex = 0;  // next slot to try
  std::string name;    // the template's name

 private:
  inline static platform::Ref<platform::GameObject> container_;
};
