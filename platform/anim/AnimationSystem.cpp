#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace platform {

AnimationSystem& AnimationSystem::instance() {
  static AnimationSystem system;
  return system;
}

void AnimationSystem::add(Animator* animator) {
  Engine* engine = Engine::current();
  if (engine && engine != engine_) {
    engine_ = engine;
    engine->addSystem(this, kPriority);
  }
  if (animator->systemIndex_ >= 0) return;
  animator->systemIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(animator);
}

void AnimationSystem::remove(Animator* animator) {
  const int index = animator->systemIndex_;
  if (index < 0) return;
  Animator* last = animators_.back();
  animators_[static_cast<size_t>(index)] = last;
  last->systemIndex_ = index;
  animators_.pop_back();
  animator->systemIndex_ = -1;
}

void AnimationSystem::frameStep(float dt) {
  for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->tick(dt);
}

void AnimationSystem::sceneUnloading(Scene& scene) {
  // Only an ending engine unloads the scene of objects kept across loads; it drops its systems
  // with it, so the next engine must be joined afresh.
  if (engine_ && &scene == &engine_->persistentScene()) engine_ = nullptr;
}

}  // namespace platform
