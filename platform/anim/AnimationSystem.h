#pragma once
// Ticks every enabled Animator once per frame, after the components' frame steps, so parameters
// written in this frame's update() decide this frame's transitions. The runtime adds it to the
// engine; animators join its list when they are enabled.
#include "platform/core/EngineService.h"

namespace platform {

class Animator;

class AnimationSystem : public EngineService<AnimationSystem, Animator> {
 public:
  static constexpr int kPriority = 100;

  void frameStep(float dt) override;
};

}  // namespace platform
