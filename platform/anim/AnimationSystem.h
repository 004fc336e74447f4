#pragma once
// Ticks every enabled Animator once per frame, after the components' frame steps, so parameters
// written in this frame's update() decide this frame's transitions. It joins the current engine
// when the first animator is enabled and leaves it when the engine ends.
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
 public:
  static constexpr int kPriority = 100;
  static AnimationSystem& instance();

  void add(Animator* animator);
  void remove(Animator* animator);
  std::size_t size() const { return animators_.size(); }
  void reserve(std::size_t count) { animators_.reserve(count); }

  void frameStep(float dt) override;
  void sceneUnloading(Scene& scene) override;

 private:
  std::vector<Animator*> animators_;
  Engine* engine_ = nullptr;
};

}  // namespace platform
