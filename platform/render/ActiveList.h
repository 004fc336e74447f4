#pragma once
// The live set of one kind of render component (enabled, on an active object), so the renderer
// walks only what can be seen instead of every object of the scene. Adding and removing are O(1);
// order is not kept.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class ActiveList {
 public:
  // `slot` is the item's own record of its position, -1 while it is not listed.
  void add(T* item, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(items_.size());
    items_.push_back(item);
  }
  void remove(int32_t& slot) {
    if (slot < 0) return;
    T* last = items_.back();
    items_[static_cast<size_t>(slot)] = last;
    last->activeSlot_ = slot;
    items_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace platform
