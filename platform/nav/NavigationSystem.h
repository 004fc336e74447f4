#pragma once
// Steps every enabled NavMeshAgent once per frame, after the components' frame steps. It joins
// the current engine when the first agent is enabled and leaves it when the engine ends.
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;
class NavMeshAgent;

class NavigationSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 50;
  static NavigationSystem& instance();

  void add(NavMeshAgent* agent);
  void remove(NavMeshAgent* agent);
  void reserve(std::size_t agents) { agents_.reserve(agents); }

  void frameStep(float dt) override;
  void sceneUnloading(Scene& scene) override;

 private:
  std::vector<NavMeshAgent*> agents_;
  Engine* engine_ = nullptr;
};

}  // namespace platform
