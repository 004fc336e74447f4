#include "platform/nav/NavigationSystem.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace platform {

NavigationSystem& NavigationSystem::instance() {
  static NavigationSystem system;
  return system;
}

void NavigationSystem::add(NavMeshAgent* agent) {
  Engine* engine = Engine::current();
  if (engine && engine != engine_) {
    engine_ = engine;
    engine->addSystem(this, kPriority);
  }
  if (agent->systemIndex_ >= 0) return;
  agent->systemIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(agent);
}

void NavigationSystem::remove(NavMeshAgent* agent) {
  const int index = agent->systemIndex_;
  if (index < 0) return;
  NavMeshAgent* last = agents_.back();
  agents_[static_cast<size_t>(index)] = last;
  last->systemIndex_ = index;
  agents_.pop_back();
  agent->systemIndex_ = -1;
}

void NavigationSystem::frameStep(float dt) {
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->step(dt);
}

void NavigationSystem::sceneUnloading(Scene& scene) {
  // Only an ending engine unloads the scene of objects kept across loads.
  if (engine_ && &scene == &engine_->persistentScene()) engine_ = nullptr;
}

}  // namespace platform
