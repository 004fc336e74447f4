#pragma once
// A reward for a rewarded video: a callable without arguments or result. Several combine into
// one with +=, run in the order they were added, and come out again with -=.
//
// A reward outlives the screen that registered it. The member form below keeps its component by
// Ref and does nothing once that component is gone; a free callable must check its own Refs
// before touching a scene object, since its scene may have been unloaded.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AdCallBack {
 public:
  AdCallBack() = default;

  // A free callable. Copies of this AdCallBack count as the same reward for -=.
  template <class F>
  requires std::invocable<F&> &&(!std::same_as<std::remove_cvref_t<F>, AdCallBack>)
      AdCallBack(F callable);  // NOLINT: implicit, so that a lambda passes where a reward is asked

  // `(target->*operation)()` while `target` lives. Two made from the same target and operation
  // are the same reward.
  template <class T>
  AdCallBack(T* target, void (T::*operation)());

  AdCallBack& operator+=(const AdCallBack& other);
  // Takes out the last run of `other`'s callables, if this holds them in that order.
  AdCallBack& operator-=(const AdCallBack& other);
  friend AdCallBack operator+(AdCallBack a, const AdCallBack& b) { return a += b; }
  friend AdCallBack operator-(AdCallBack a, const AdCallBack& b) { return a -= b; }

  bool empty() const { return entries_.empty(); }
  explicit operator bool() const { return !empty(); }
  std::size_t size() const { return entries_.size(); }

  // Runs every callable of this reward as it stands when the call begins.
  void operator()() const;

  bool operator==(const AdCallBack& other) const;

 private:
  using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Identity {
    std::uint64_t callable = 0;               // free callables: a number of its own
    std::uint32_t index = 0, generation = 0;  // member form: the target's handle...
    MemberBytes member{};                     // ...and the operation
    bool operator==(const Identity&) const = default;
  };
  struct Entry {
    std::function<void()> run;
    Identity identity;
  };
  static std::uint64_t nextCallable();

  std::vector<Entry> entries_;
};

template <class F>
requires std::invocable<F&> &&
    (!std::same_as<std::remove_cvref_t<F>, AdCallBack>)AdCallBack::AdCallBack(F callable) {
  entries_.push_back({std::function<void()>(std::move(callable)), Identity{nextCallable()}});
}

template <class T>
AdCallBack::AdCallBack(T* target, void (T::*operation)()) {
  static_assert(sizeof(operation) <= sizeof(MemberBytes));
  Identity identity;
  if (target) {
    identity.index = target->handleIndex();
    identity.generation = target->handleGeneration();
  }
  std::memcpy(identity.member.data(), &operation, sizeof(operation));
  platform::Ref<T> ref = target;
  entries_.push_back({[ref, operation] {
                        T* live = ref.get();
                        if (!live) return;
                        if constexpr (std::is_base_of_v<platform::Component, T>) {
                          if (live->destroyed()) return;
                        }
                        (live->*operation)();
                      },
                      identity});
}
