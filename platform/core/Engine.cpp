#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/HookError.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Read from host threads too (a host message posted from Java), hence atomic.
std::atomic<Engine*> currentEngine{nullptr};
}  // namespace

double FrameProfile::total() const {
  double sum = 0;
  for (double ms : milliseconds) sum += ms;
  return sum;
}

Engine::Engine() {
  assert(!currentEngine.load() && "one engine at a time");
  currentEngine.store(this, std::memory_order_release);
  Time::reset();
  active_ = std::make_unique<Scene>("", -1);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  for (auto& list : lists_) list.reserve(1024);
  pendingStart_.reserve(1024);
  removeObjects_.reserve(256);
  removeComponents_.reserve(64);
}

Engine::~Engine() {
  try {
    tearDown(*active_);
    tearDown(*persistent_);
    // Hooks of the second teardown may have moved objects into the first scene; both go.
    while (!active_->roots_.empty() || !persistent_->roots_.empty()) {
      removeAll(*active_);
      removeAll(*persistent_);
    }
  } catch (const HookError& e) {
    // A removal hook threw while the engine shuts down: nothing can go on from here.
    Log::line("an exception escaped " + e.hook() + " of " + e.where() +
              " while the engine shut down: " + e.what());
    std::terminate();
  }
  active_.reset();
  persistent_.reset();
  Engine* self = this;
  currentEngine.compare_exchange_strong(self, nullptr);
}

namespace {
// Runs one hook of a component; what it throws leaves naming the object and the hook.
template <class Call>
void runHook(Component* c, const char* hook, Call&& call) {
  runGuarded([c] { return c->gameObject().path(); }, hook, std::forward<Call>(call));
}
}  // namespace

Engine* Engine::current() { return currentEngine.load(std::memory_order_acquire); }

void Engine::reserve(std::size_t components) {
  for (auto& list : lists_) list.reserve(components);
  pendingStart_.reserve(components);
}

void Engine::addSystem(EngineSystem* system, int priority) {
  removeSystem(system);
  auto at = std::find_if(systems_.begin(), systems_.end(),
                         [priority](const SystemEntry& e) { return e.priority > priority; });
  // Stamped with the pass under way, if any: a system added during a phase joins the next one.
  systems_.insert(at, {system, priority, systemPass_});
}

void Engine::removeSystem(EngineSystem* system) {
  std::erase_if(systems_, [system](const SystemEntry& e) { return e.system == system; });
}

// Runs every system once, in priority order, while the calls add and remove systems: each entry
// is stamped when it runs, and a change to the list sends the walk back to the top.
template <class F>
void Engine::forEachSystem(F&& run) {
  const uint64_t pass = ++systemPass_;
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].pass == pass) continue;
    systems_[i].pass = pass;
    EngineSystem* system = systems_[i].system;
    run(*system);
    if (i >= systems_.size() || systems_[i].system != system) i = static_cast<size_t>(-1);
  }
}

void Engine::runSystems(void (EngineSystem::*phase)(float), float dt) {
  forEachSystem([phase, dt](EngineSystem& system) { (system.*phase)(dt); });
}

// --- The frame ------------------------------------------------------------------------------

void Engine::frame(float dt) {
  using Clock = std::chrono::steady_clock;
  auto mark = Clock::now();
  auto phaseDone = [&](FrameProfile::Phase phase) {
    auto now = Clock::now();
    profile_.milliseconds[phase] = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;  // NaN, negative or infinite: nothing happened

  // 1. Scene change asked for during the previous frame.
  forEachSystem([this](EngineSystem& system) { system.applySceneChange(*this); });
  phaseDone(FrameProfile::SceneChange);

  // 2. Clock, host messages, input.
  checkTimeSettings();
  const float cap =
      Time::maximumDeltaTime > 0 ? Time::maximumDeltaTime : Time::kDefaultMaximumDeltaTime;
  Time::unscaledDeltaTime = std::min(dt, cap);
  Time::deltaTime = std::min(Time::unscaledDeltaTime * Time::timeScale, cap);
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup += dt;
  ++Time::frameCount;
  hostMessages_.deliver();
  forEachSystem([](EngineSystem& system) { system.takeInput(); });
  forEachSystem([](EngineSystem& system) { system.afterInput(); });
  phaseDone(FrameProfile::Input);

  // 3. Fixed steps.
  fixedAccumulator_ += Time::deltaTime;
  // The tolerance keeps float frame deltas from dropping a step now and doubling one later.
  while (fixedAccumulator_ + 1e-6 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    runList(kFixedList);
    runSystems(&EngineSystem::fixedStep, Time::fixedDeltaTime);
  }
  phaseDone(FrameProfile::Fixed);

  // 4. Start-up, then frame steps.
  runStarts();
  runList(kUpdateList);
  runSystems(&EngineSystem::frameStep, Time::deltaTime);
  phaseDone(FrameProfile::Update);

  // 5. Delayed calls, then timed sequences.
  scheduler_.runDueCalls(Time::time, Time::frameCount);
  scheduler_.runDueSequences(Time::time, Time::frameCount);
  phaseDone(FrameProfile::Scheduled);

  // 6. After-frame steps.
  runList(kLateList);
  runSystems(&EngineSystem::afterFrame, Time::deltaTime);
  phaseDone(FrameProfile::Late);

  // 7. Drawing.
  if (draw_) draw_();
  phaseDone(FrameProfile::Draw);

  // 8. Removal.
  removeMarked();
  phaseDone(FrameProfile::Removal);
}

namespace {
std::string decimal(float value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  return std::string(text, end);
}
}  // namespace

// A time scale the game set out of range (or to NaN) would poison game time or, infinite, never
// let the fixed steps end; so would a fixed step of next to nothing. Each is refused as it is
// read, and the last good value stays.
void Engine::checkTimeSettings() {
  const float scale = Time::timeScale;
  if (scale >= 0 && scale <= Time::kMaximumTimeScale) {  // false for NaN
    lastTimeScale_ = scale;
  } else {
    Log::line("time scale " + decimal(scale) + " ignored: it must lie between 0 and 100");
    Time::timeScale = lastTimeScale_;
  }
  const float step = Time::fixedDeltaTime;
  if (step >= Time::kMinimumFixedDeltaTime) {  // false for NaN
    lastFixedDeltaTime_ = step;
  } else {
    Log::line("fixed step " + decimal(step) + " ignored: it must be at least 0.0001 s");
    Time::fixedDeltaTime = lastFixedDeltaTime_;
  }
}

// --- Frame lists ----------------------------------------------------------------------------

void Engine::addToLists(Component* c) {
  for (int l = 0; l < kListCount; ++l) {
    if (!(c->callbacks_ & (1u << l)) || c->listIndex_[l] >= 0) continue;
    c->listIndex_[l] = static_cast<int32_t>(lists_[l].size());
    lists_[l].push_back(c);
  }
}

void Engine::removeFromLists(Component* c) {
  for (int l = 0; l < kListCount; ++l) {
    if (c->listIndex_[l] < 0) continue;
    lists_[l][static_cast<size_t>(c->listIndex_[l])] = nullptr;
    c->listIndex_[l] = -1;
    listHoles_[l] = true;
  }
  if (c->startIndex_ >= 0) {
    pendingStart_[static_cast<size_t>(c->startIndex_)] = nullptr;
    c->startIndex_ = -1;
  }
}

void Engine::compactList(List list) {
  auto& v = lists_[list];
  size_t out = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    v[i]->listIndex_[list] = static_cast<int32_t>(out);
    v[out++] = v[i];
  }
  v.resize(out);
  listHoles_[list] = false;
}

void Engine::runList(List list) {
  auto& v = lists_[list];
  const size_t count = v.size();  // components that join during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    Component* c = v[i];
    if (!c) continue;
    switch (list) {
      case kUpdateList:
        runHook(c, "update", [c] { c->update(); });
        break;
      case kFixedList:
        runHook(c, "fixedUpdate", [c] { c->fixedUpdate(); });
        break;
      case kLateList:
        runHook(c, "lateUpdate", [c] { c->lateUpdate(); });
        break;
      default:
        break;
    }
  }
  if (listHoles_[list]) compactList(list);
}

void Engine::runStarts() {
  const size_t count = pendingStart_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    pendingStart_[i] = nullptr;
    c->startIndex_ = -1;
    if (!c->running_ || c->started_) continue;
    c->started_ = true;
    runHook(c, "start", [c] { c->start(); });
    if (c->running_) addToLists(c);
  }
  // Components that became active during start-up wait for the next frame.
  pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<long>(count));
  for (size_t i = 0; i < pendingStart_.size(); ++i)
    if (pendingStart_[i]) pendingStart_[i]->startIndex_ = static_cast<int32_t>(i);
}

// --- Component lifecycle --------------------------------------------------------------------

void Engine::activateComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    runHook(c, "awake", [c] { c->awake(); });
  }
  if (!c->enabled_ || c->running_ || c->destroyed_ || !c->gameObject().activeInHierarchy()) return;
  c->running_ = true;
  runHook(c, "onEnable", [c] { c->onEnable(); });
  if (!c->running_) return;  // disabled itself
  if (c->started_) {
    addToLists(c);
  } else if (c->startIndex_ < 0) {
    c->startIndex_ = static_cast<int32_t>(pendingStart_.size());
    pendingStart_.push_back(c);
  }
}

void Engine::deactivateComponent(Component* c) {
  if (!c->running_) return;
  c->running_ = false;
  removeFromLists(c);
  runHook(c, "onDisable", [c] { c->onDisable(); });
}

void Engine::markForRemoval(Component* c) {
  if (c->destroyed_) return;
  c->destroyed_ = true;
  removeComponents_.push_back(c);
}

void Engine::markForRemoval(GameObject* o) {
  if (o->removalRequested_ || o->removing_) return;
  o->removalRequested_ = true;  // it goes, wherever it is at the end of the frame
  o->markDestroyed();
  removeObjects_.push_back(o);
}

void Engine::removeComponentNow(Component* c) {
  deactivateComponent(c);
  removeFromLists(c);
  c->StopAllSequences();
  if (c->awoken_) {
    c->awoken_ = false;
    runHook(c, "onDestroy", [c] { c->onDestroy(); });
  }
  auto& owned = c->gameObject_->components_;
  auto it = std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
  if (it != owned.end()) owned.erase(it);  // deletes it
}

void Engine::removeObjectNow(GameObject* o) {
  // The scratch list is taken for the call (a nested removal gets a fresh one) and handed back.
  std::vector<GameObject*> subtree;
  subtree.swap(removalSubtree_);
  subtree.clear();
  o->collectSubtree(subtree);
  // The subtree is frozen and off before any hook runs: hooks can neither move these objects,
  // nor switch them back on, nor wake what they create below them.
  for (GameObject* each : subtree) {
    each->removing_ = true;
    each->destroyed_ = true;
    each->activeInHierarchy_ = false;
  }
  // Disable the whole subtree first, then run the removal hooks, then let it go.
  for (GameObject* each : subtree) {
    for (size_t i = 0; i < each->components_.size(); ++i) {
      Component* c = each->components_[i].get();
      c->StopAllSequences();
      deactivateComponent(c);
    }
  }
  for (GameObject* each : subtree) {
    for (size_t i = 0; i < each->components_.size(); ++i) {
      Component* c = each->components_[i].get();
      removeFromLists(c);
      if (c->awoken_) {
        c->awoken_ = false;
        runHook(c, "onDestroy", [c] { c->onDestroy(); });
      }
    }
  }
  // Objects the hooks created below the subtree (never awake) go with it.
  subtree.clear();
  o->collectSubtree(subtree);
  if (o->transform_.parent_) o->transform_.detachFromParent();
  // Children before parents, so no transform outlives its parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    std::unique_ptr<GameObject> owned = (*it)->scene().release(*it);
    owned.reset();
  }
  subtree.clear();
  if (subtree.capacity() > removalSubtree_.capacity()) subtree.swap(removalSubtree_);
}

void Engine::removeMarked() {
  // Removal hooks may mark more; run until nothing is left.
  while (!removeComponents_.empty() || !removeObjects_.empty()) {
    for (size_t i = 0; i < removeComponents_.size(); ++i) {
      if (Component* c = removeComponents_[i].get()) removeComponentNow(c);
    }
    removeComponents_.clear();
    for (size_t i = 0; i < removeObjects_.size(); ++i) {
      if (GameObject* o = removeObjects_[i].get()) removeObjectNow(o);
    }
    removeObjects_.clear();
  }
}

// --- Scenes and deferral --------------------------------------------------------------------

void Engine::endDeferral() {
  if (--deferDepth_ > 0) return;
  std::vector<GameObject*> created;
  created.swap(deferred_);
  for (GameObject* o : created) o->pendingAwake_ = false;
  for (GameObject* o : created) o->refreshActiveInHierarchy();
}

void Engine::awakenScene(Scene& scene) {
  scene.building_ = false;
  // Objects the builder moved across loads (kept roots, and objects built under kept objects)
  // were built with the scene and wake with it; a child listed before its parent waits for it.
  std::vector<GameObject*> waking = scene.roots_;
  for (auto& o : scene.objects_) o->pendingAwake_ = false;
  for (auto& o : persistent_->objects_) {
    if (!o->pendingAwake_) continue;
    o->pendingAwake_ = false;
    waking.push_back(o.get());
  }
  for (GameObject* o : waking) o->refreshActiveInHierarchy();
}

void Engine::tearDown(Scene& scene) {
  forEachSystem([&scene](EngineSystem& system) { system.sceneUnloading(scene); });
  removeAll(scene);
  // Stale removal requests for the dead scene resolve to nothing through their Refs.
}

void Engine::removeAll(Scene& scene) {
  // Objects that removal hooks create in the dying scene never wake (as while it was built); they
  // go with it, so a hook that spawns on removal cannot keep the teardown going.
  scene.building_ = true;
  while (!scene.roots_.empty()) removeObjectNow(scene.roots_.front());
}

Scene& Engine::replaceActiveScene(std::string name, int buildIndex,
                                  const std::function<void(Scene&)>& build) {
  tearDown(*active_);
  active_ = std::make_unique<Scene>(std::move(name), buildIndex);
  Scene& scene = *active_;
  scene.building_ = true;
  if (build)
    runGuarded([&scene] { return "scene " + scene.name(); }, "scene builder",
               [&] { build(scene); });
  awakenScene(scene);
  return scene;
}

}  // namespace platform
