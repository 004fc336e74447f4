/*
 * Passes the frame's time step to the agents in list order.
 */
#include "platform/nav/NavigationSystem.h"

#include "platform/nav/NavMeshAgent.h"

namespace platform {

void NavigationSystem::frameStep(float dt) {
  const auto& agents = members();
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->step(dt);
}

}  // namespace platform
