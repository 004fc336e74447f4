#pragma once
// Base of everything a Ref can point at. Each live object holds a slot in one registry; the
// slot's generation changes when the object is deleted, so a stale Ref reads as empty instead of
// dangling.
#include <cstdint>

namespace platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

  // Looks up a live object by handle; nullptr once it is gone.
  static Object* resolve(uint32_t index, uint32_t generation);

 private:
  uint32_t index_;
  uint32_t generation_;
};

// A reference that knows when its target is gone. Cheap to copy; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit by design, like a pointer
    if (target) {
      index_ = target->handleIndex();
      generation_ = target->handleGeneration();
    }
  }
  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::resolve(index_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  bool operator==(const Ref& other) const = default;

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 = never set
};

}  // namespace platform
