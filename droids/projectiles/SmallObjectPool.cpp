/*
 * Hands out pre-made copies by walking the slots in a ring from `cacheIndex`. A copy counts as
 * free when its object is inactive, so there is no separate list of those in use: deactivating an
 * object is enough to return it. Get falls back to a busy copy when none is free.
 */
#include "droids/projectiles/SmallObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

using platform::GameObject;

SmallObjectPool::SmallObjectPool(const platform::Template& prefab, int size) : name(prefab.name) {
  if (size <= 0) return;
  GameObject& parent = container();
  pool.reserve(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    GameObject* copy = platform::instantiate(prefab, &parent.transform());
    if (!copy) continue;  // an empty template: the slot stays empty
    copy->setName(name + std::to_string(i));
    copy->setActive(false);
    pool.emplace_back(copy);
  }
}

GameObject& SmallObjectPool::container() {
  GameObject* held = container_.get();
  // The reference is static and outlives scenes, so a destroyed container is replaced here.
  if (!held || held->destroyed()) {
    held = platform::Engine::current()->activeScene().createObject(std::string(kContainerName));
    container_ = held;
  }
  return *held;
}

GameObject* SmallObjectPool::Get() {
  const int count = size();
  if (count == 0) return nullptr;
  if (cacheIndex < 0 || cacheIndex >= count) cacheIndex = 0;
  GameObject* copy = nullptr;  // the last live copy looked at
  bool free = false;
  for (int i = 0; i < count; ++i) {
    if (GameObject* slot = pool[static_cast<std::size_t>(cacheIndex)].get()) {
      copy = slot;
      if (!slot->activeSelf()) {
        free = true;
        break;
      }
    }
    cacheIndex = (cacheIndex + 1) % count;
  }
  if (!copy) return nullptr;  // every copy has gone (with its scene, or cleared)
  // A full lap leaves `cacheIndex` where it began. With 3 busy copies and index 0, slot 2 was
  // looked at last and is taken; the index then moves to 1, so the next such call takes slot 0.
  if (!free) {
    platform::Log::warning("Spawn of " + name + " exceeds cache size of " + std::to_string(count) +
                           "! Reusing already active object.");
    Destroy(copy);
  }
  cacheIndex = (cacheIndex + 1) % count;
  return copy;
}

void SmallObjectPool::Destroy(GameObject* object) {
  if (!object) return;
  GameObject& parent = container();
  // A copy is moved back only within the container's scene; elsewhere it is just deactivated.
  if (object->transform().parent() != &parent.transform() && &object->scene() == &parent.scene()) {
    object->transform().setParent(&parent.transform());
  }
  object->setActive(false);
}

void SmallObjectPool::Clear() {
  // The slots remain, so size() is unchanged and Get finds no live copy.
  for (auto& slot : pool) slot = nullptr;
}
