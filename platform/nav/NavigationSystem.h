#pragma once
// Steps every enabled NavMeshAgent once per frame, after the components' frame steps. The
// runtime adds it to the engine; agents join its list when they are enabled.
#include "platform/core/EngineService.h"

namespace platform {

class NavMeshAgent;

class NavigationSystem : public EngineService<NavigationSystem, NavMeshAgent> {
 public:
  static constexpr int kPriority = 50;

  void frameStep(float dt) override;
};

}  // namespace platform
