#pragma once
// A service with one instance for the whole program, so that its components reach it without an
// engine at hand: each adds itself to the service's list when it is enabled and leaves it when
// it is disabled. The runtime adds the instance to every engine it starts, at the service's
// priority; a bare engine (core tests) runs none.
//
//   class AnimationSystem : public EngineService<AnimationSystem, Animator> {
//    public:
//     static constexpr int kPriority = 100;
//     void frameStep(float dt) override;  // walks members()
//   };
//
// Members keep their position in the list in an `int systemIndex_ = -1` that the service reads
// (befriend EngineService<Service, Member>), so leaving the list is O(1).
#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace platform {

template <class Service, class Member>
class EngineService : public EngineSystem {
 public:
  static Service& instance() {
    static Service service;
    return service;
  }

  // The runtime's call, once for each engine it starts.
  void join(Engine& engine) {
    engine.addSystem(this, Service::kPriority);
    joined();
  }

  void add(Member* member) {
    if (member->systemIndex_ >= 0) return;
    member->systemIndex_ = static_cast<int>(members_.size());
    members_.push_back(member);
  }
  // Swaps the last member into the gap: the order of the list is not kept.
  void remove(Member* member) {
    const int index = member->systemIndex_;
    if (index < 0) return;
    Member* last = members_.back();
    members_[static_cast<std::size_t>(index)] = last;
    last->systemIndex_ = index;
    members_.pop_back();
    member->systemIndex_ = -1;
  }
  std::size_t size() const { return members_.size(); }
  void reserve(std::size_t count) { members_.reserve(count); }

 protected:
  virtual void joined() {}  // a new engine: forget what was told to the last one
  const std::vector<Member*>& members() const { return members_; }

 private:
  std::vector<Member*> members_;
};

}  // namespace platform
