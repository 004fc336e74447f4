#pragma once
// The engine with every service, started in one place. The program, the test fixtures that run
// frames and the benchmarks all make one of these; nobody adds a system by hand.
//
//   platform::Runtime runtime;
//   runtime.scenes().add("City", buildCity);
//   runtime.scenes().load(0);
//   runtime.frame(1.0f / 60);  // the scene is built, then the frame runs with physics
//
// The services join the engine in a fixed order, each at its own priority: the scene list and
// the input queue (phases 1 and 2), the user interface, animation, audio, navigation and
// physics. The scene list and the input queue are installed for the static facades
// (SceneManager::LoadScene, Input::state) and navigation agents stand on what a downward ray
// cast into the physics world finds, for as long as the runtime lives.
//
// Teardown goes the other way: the engine ends first (its scenes are removed while every service
// still runs, so volumes leave the physics world and sources their voices), then the services.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiSystem.h"

namespace platform {

class PhysicsWorld;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& engine() { return *engine_; }
  SceneManager& scenes() { return scenes_; }
  InputQueue& input() { return input_; }
  UiSystem& ui() { return ui_; }
  PhysicsWorld& physics() { return *physics_; }

  void frame(float dt) { engine_->frame(dt); }

 private:
  // Phases 1 and 2 for the scene list and the input queue, which know nothing of systems.
  class FrameSources : public EngineSystem {
   public:
    FrameSources(SceneManager& scenes, InputQueue& input) : scenes_(scenes), input_(input) {}
    void applySceneChange(Engine& engine) override { scenes_.applyPending(engine); }
    void takeInput() override { input_.beginFrame(); }

   private:
    SceneManager& scenes_;
    InputQueue& input_;
  };

  SceneManager scenes_;
  InputQueue input_;
  FrameSources sources_{scenes_, input_};
  UiSystem ui_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace platform
