#pragma once
// The engine's core: objects, components, their lifecycle, the clock and the frame. One Engine
// runs at a time (the current one); game code reaches it through the static facades (Time,
// Input, SceneManager, Prefs, GameObject::find, ...). The services above the core (scene list,
// input, UI, animation, audio, navigation, physics) are systems that platform::Runtime adds;
// programs, test fixtures and benchmarks start the engine through it.
//
// frame(dt) runs, in this order:
//   1. a scene change asked for during the previous frame (systems' applySceneChange: the old
//      scene's objects are disabled and removed, objects kept across loads survive, the new scene
//      is built and awakened);
//   2. the clock advances; host messages queued since the last frame are delivered; this frame's
//      input is taken (systems' takeInput, then their afterInput: UI hit-testing);
//   3. fixed steps while the accumulated scaled time covers Time::fixedDeltaTime: every running
//      component's fixedUpdate, then the systems' fixedStep (a physics step and its contact and
//      trigger callbacks);
//   4. start() of components not yet started, then every running component's update(), then the
//      systems' frameStep;
//   5. delayed calls that are due, then timed sequences that are due;
//   6. every running component's lateUpdate(), then the systems' afterFrame;
//   7. drawing (the app's draw hook);
//   8. objects and components marked for removal are removed.
//
// Lifecycle order for one component: awake → onEnable → start → (fixedUpdate, update,
// lateUpdate)* → onDisable → onDestroy. When a hierarchy becomes active, parents come before
// children and components in the order they were added. Components of an inactive object get no
// hooks; a component first made active during a frame starts in the next frame's phase 4.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/HostMessages.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"

namespace platform {

class Component;
class GameObject;
class Scene;

// Wall-clock time of each phase of the last frame, for the frame-time overlay. Profiling only:
// nothing in play reads it.
struct FrameProfile {
  enum Phase { SceneChange, Input, Fixed, Update, Scheduled, Late, Draw, Removal, Count };
  std::array<double, Count> milliseconds{};
  double total() const;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  void frame(float dt);

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scheduler& scheduler() { return scheduler_; }
  HostMessageQueue& hostMessages() { return hostMessages_; }
  const FrameProfile& profile() const { return profile_; }

  // Systems are not owned; they run in ascending priority after the components of each phase.
  // One added during a phase joins from the next pass over the systems; one removed during a
  // phase is not called again, and the others run once each all the same.
  void addSystem(EngineSystem* system, int priority = 0);
  void removeSystem(EngineSystem* system);
  void setDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }

  // Replaces the active scene at once (phase 1 uses it; tests may too): the old scene's objects
  // are disabled and removed, `build` fills the new one, then it is awakened.
  Scene& replaceActiveScene(std::string name, int buildIndex,
                            const std::function<void(Scene&)>& build);

  // Removal of everything marked, as at the end of a frame.
  void removeMarked();

  // While deferring, objects created (a template copy being built) get their hooks only when
  // the outermost deferral ends, once the whole hierarchy exists.
  void beginDeferral() { ++deferDepth_; }
  void endDeferral();
  bool deferring() const { return deferDepth_ > 0; }

  // Reserve room in the frame lists, so a growing scene does not allocate mid-frame.
  void reserve(std::size_t components);

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  enum List { kUpdateList, kFixedList, kLateList, kListCount };

  // Component bookkeeping, called by GameObject and Component.
  void activateComponent(Component* c);    // object active, component enabled: awake/enable
  void deactivateComponent(Component* c);  // onDisable, leaves the frame lists
  void markForRemoval(Component* c);
  void markForRemoval(GameObject* o);
  void removeComponentNow(Component* c);
  void removeObjectNow(GameObject* o);
  void awakenScene(Scene& scene);
  void tearDown(Scene& scene);
  void removeAll(Scene& scene);
  void addToLists(Component* c);
  void removeFromLists(Component* c);
  void runStarts();
  void runList(List list);
  void compactList(List list);
  void runSystems(void (EngineSystem::*phase)(float), float dt);
  template <class F>
  void forEachSystem(F&& run);
  void checkTimeSettings();

  struct SystemEntry {
    EngineSystem* system;
    int priority;
    uint64_t pass;  // the last walk over the systems that ran it
  };

  Scheduler scheduler_;
  HostMessageQueue hostMessages_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<SystemEntry> systems_;
  uint64_t systemPass_ = 0;
  std::function<void()> draw_;
  FrameProfile profile_;

  std::array<std::vector<Component*>, kListCount> lists_;
  std::array<bool, kListCount> listHoles_{};
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> removeObjects_;
  std::vector<GameObject*> deferred_;
  int deferDepth_ = 0;
  std::vector<Ref<Component>> removeComponents_;
  // Reused by removeObjectNow, so that removing an object allocates nothing.
  std::vector<GameObject*> removalSubtree_;
  double fixedAccumulator_ = 0;
  float lastTimeScale_ = 1;  // the last time settings found in range
  float lastFixedDeltaTime_ = 0.02f;
  std::chrono::steady_clock::time_point lastPhase_;
};

}  // namespace platform
