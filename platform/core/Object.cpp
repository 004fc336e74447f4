/*
 * Manages a table of object slots and reuses vacated ones, last freed first. The constructor
 * claims a slot and copies its generation, the destructor empties it and advances that number, and
 * resolve compares the two.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  // Index of the next vacant slot; 0 ends the list.
  uint32_t nextFree = 0;
};

// Single-threaded: objects live on the main thread only.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  uint32_t freeHead = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = registry();
  if (r.freeHead != 0) {
    index_ = r.freeHead;
    r.freeHead = r.slots[index_].nextFree;
  } else {
    index_ = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  Slot& slot = r.slots[index_];
  slot.object = this;
  generation_ = slot.generation;
}

Object::~Object() {
  Registry& r = registry();
  Slot& slot = r.slots[index_];
  assert(slot.object == this);
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 marks an empty Ref
  slot.nextFree = r.freeHead;
  r.freeHead = index_;
}

Object* Object::resolve(uint32_t index, uint32_t generation) {
  Registry& r = registry();
  if (index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[index];
  // If slot 3 is freed at generation 1 it moves to 2, so handle (3, 1) stays null after reuse.
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace platform
