#pragma once
// A service that the frame drives in its phases (scene loading, input, physics, animation,
// audio, user interface, ...). Systems run after the components of the same phase, in the order
// of their priority. The core knows none of them: the runtime (platform/runtime) adds them.

namespace platform {

class Engine;
class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void applySceneChange(Engine&) {}  // phase 1: a load asked for during the last frame
  virtual void takeInput() {}                // phase 2: this frame's input from device events
  virtual void afterInput() {}               // phase 2: the frame's input is in (UI hit-testing)
  virtual void fixedStep(float /*dt*/) {}    // phase 3: one physics step and its callbacks
  virtual void frameStep(float /*dt*/) {}    // phase 4: after the components' frame steps
  virtual void afterFrame(float /*dt*/) {}   // phase 6: after the components' after-frame steps
  virtual void sceneUnloading(Scene&) {}     // before a scene's objects are removed
};

}  // namespace platform
