// Lifecycle rules held while hooks change everything around them: seeded runs in which every
// hook of every component may enable, disable, activate, re-parent, create, keep or remove
// components and objects, start sequences and delayed calls, or ask for a scene load. Each hook
// checks the rules a component relies on; the sanitizer build checks that nothing dangles.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/runtime/Runtime.h"

using namespace platform;

namespace {

// What one component has been through so far. The hooks set these flags and test them against the
// order they expect. Records live in World under the component's id, so they can still be checked
// after the component is deleted.
struct Record {
  bool awoken = false;
  bool enabled = false;  // between onEnable and onDisable
  bool started = false;
  bool destroyed = false;
  // -1 stands for no update yet.
  int64_t lastUpdate = -1;
};

// Everything one seeded run shares between its hooks. It is created before the Runtime and
// outlives it, because hooks and destructors write here until shutdown ends.
struct World {
  std::unordered_map<int, Record> records;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Component>> components;
  int nextId = 0;
  // How many act() calls are nested at the moment.
  int depth = 0;
  std::vector<std::string> faults;
  uint64_t seed = 0;

  void fault(int id, const std::string& what) {
    // Keeps the first ten faults only. The seed in each message tells which run to repeat.
    if (faults.size() < 10)
      faults.push_back("seed " + std::to_string(seed) + ", #" + std::to_string(id) + ": " + what);
  }
};

// Hooks take no arguments, so they reach the current run through this pointer. It must be set
// before the first Chaos is built and stay set until the last one is deleted.
World* world = nullptr;

// Drops dead references first, then draws from the rest, so the result is alive or null. The draw
// is used as an index, which relies on the upper bound of range() being exclusive.
GameObject* anyObject() {
  auto& list = world->objects;
  std::erase_if(list, [](const Ref<GameObject>& r) { return !r.alive(); });
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(Random::range(0, static_cast<int>(list.size())))].get();
}

// Works like anyObject(). Only the Chaos constructor adds to this list, which is what allows the
// cast in checkSettled().
Component* anyComponent() {
  auto& list = world->components;
  std::erase_if(list, [](const Ref<Component>& r) { return !r.alive(); });
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(Random::range(0, static_cast<int>(list.size())))].get();
}

void act(Component& self);

class Chaos : public Component {
 public:
  Chaos() : id_(world->nextId++) {
    // Indexing creates the record, so a component that never awakens has one too.
    world->records[id_];
    world->components.push_back(this);
  }
  // A component that never awoke may go without onDestroy, but one that did must have had
  // onDisable and onDestroy by now.
  ~Chaos() override {
    const Record& r = world->records[id_];
    if (r.awoken && !r.destroyed) world->fault(id_, "deleted after awake without onDestroy");
    if (r.enabled) world->fault(id_, "deleted while enabled, without onDisable");
  }

  void awake() override {
    Record& r = rec();
    if (r.awoken) world->fault(id_, "awake twice");
    if (!gameObject().activeInHierarchy()) world->fault(id_, "awake on an inactive object");
    // The flag is set before act(), here and in the other hooks, because act() can set off further
    // hooks on this same component and they must see the new state. The reference stays valid even
    // if act() adds records, since unordered_map does not move its elements.
    r.awoken = true;
    act(*this);
  }
  void onEnable() override {
    Record& r = rec();
    if (!r.awoken || r.enabled || r.destroyed) world->fault(id_, "onEnable out of order");
    // The component's own switch and the hierarchy must both already read as on when the hook
    // runs.
    if (!enabled() || !gameObject().activeInHierarchy()) world->fault(id_, "onEnable while off");
    r.enabled = true;
    act(*this);
  }
  void start() override {
    Record& r = rec();
    if (!r.enabled || r.started || r.destroyed) world->fault(id_, "start out of order");
    r.started = true;
    act(*this);
  }
  void fixedUpdate() override { step("fixedUpdate"); }
  void update() override {
    Record& r = rec();
    // Catches a component that is updated again in the same frame, for example after being
    // switched off and on by another hook.
    if (r.lastUpdate == Time::frameCount) world->fault(id_, "two updates in one frame");
    r.lastUpdate = Time::frameCount;
    step("update");
  }
  void lateUpdate() override { step("lateUpdate"); }
  void onDisable() override {
    Record& r = rec();
    // Together with the test in onDestroy(), this fixes the order: onDisable first, then
    // onDestroy, each once per switch-off or removal.
    if (!r.enabled || r.destroyed) world->fault(id_, "onDisable out of order");
    r.enabled = false;
    act(*this);
  }
  void onDestroy() override {
    Record& r = rec();
    // Requires awoken, so an object that was never active must be removed without this hook.
    if (!r.awoken || r.enabled || r.destroyed) world->fault(id_, "onDestroy out of order");
    r.destroyed = true;
    act(*this);
  }

  void Poke() { act(*this); }
  int id() const { return id_; }
  // Acts after each awaited frame, then after a timed wait and after a random one. With frames = 2
  // that makes four act() calls if nothing stops the sequence.
  Sequence Wander(int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await WaitFrame{};
      act(*this);
    }
    co_await WaitSeconds{0.05};
    act(*this);
    // Each poll draws from the seeded generator, so the length of the wait also follows from the
    // seed.
    co_await WaitUntil{[] { return Random::value() < 0.3f; }};
    act(*this);
  }

 private:
  Record& rec() { return world->records[id_]; }
  // Shared check for the three frame hooks: they may run only on a component that is started,
  // enabled and on an active object. The fault lists each condition that failed.
  void step(const char* hook) {
    const Record& r = rec();
    if (!r.enabled || !r.started || r.destroyed || !enabled() || !gameObject().activeInHierarchy())
      world->fault(id_,
                   std::string(hook) + " while off or not started (" +
                       (r.enabled ? "" : "not enabled, ") + (r.started ? "" : "not started, ") +
                       (r.destroyed ? "after onDestroy, " : "") + (enabled() ? "" : "disabled, ") +
                       (gameObject().activeInHierarchy() ? "" : "inactive object, ") + "frame " +
                       std::to_string(Time::frameCount) + ")");
    act(*this);
  }
  int id_;
};

GameObject* makeObject(Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : Engine::current()->activeScene();
  // The list shrinks when dead entries are dropped, so names can repeat.
  GameObject* o = scene.createObject("o" + std::to_string(world->objects.size()), parent);
  world->objects.push_back(o);
  return o;
}

// One random change, from inside a hook; nested hooks go a few levels deep at most.
void act(Component& self) {
  // Lets act() run at depths 0 to 3, so four levels at most, and skips about half of the calls.
  if (world->depth > 3 || Random::value() > 0.5f) return;
  ++world->depth;
  // Records are never removed during a run, so once more than 400 components have been made,
  // creation stops for the rest of that seed.
  const bool crowded = world->records.size() > 400 || world->objects.size() > 60;
  switch (Random::range(0, 16)) {
    case 0:
    case 1:
      if (Component* c = anyComponent()) c->setEnabled(Random::value() < 0.5f);
      break;
    case 2:
    case 3:
      if (GameObject* o = anyObject()) o->setActive(Random::value() < 0.5f);
      break;
    case 4:
      if (Component* c = anyComponent()) c->destroy(Random::value() < 0.5f ? 0.0f : 0.03f);
      break;
    case 5:
      if (GameObject* o = anyObject()) o->destroy(Random::value() < 0.7f ? 0.0f : 0.05f);
      break;
    case 6:
      if (GameObject* o = anyObject(); o && !crowded) o->addComponent<Chaos>();
      break;
    case 7:
      if (!crowded) {
        GameObject* parent = Random::value() < 0.5f ? anyObject() : nullptr;
        makeObject(parent ? &parent->transform() : nullptr)->addComponent<Chaos>();
      }
      break;
    case 8:
    case 9:
      if (GameObject* o = anyObject()) {
        GameObject* parent = Random::value() < 0.3f ? nullptr : anyObject();
        // The new parent is drawn freely, so it can be the object itself or one of its
        // descendants, and setParent() gets those cases too.
        o->transform().setParent(parent ? &parent->transform() : nullptr, Random::value() < 0.5f);
      }
      break;
    case 10:
      // A sequence is started only from a component that is on an active object and not destroyed.
      // The cast holds because every caller of act() is a Chaos.
      if (self.gameObject().activeInHierarchy() && !self.destroyed())
        static_cast<Chaos&>(self).StartSequence(&Chaos::Wander, Random::range(0, 3));
      break;
    case 11:
      static_cast<Chaos&>(self).Invoke(&Chaos::Poke, Random::range(0.0f, 0.06f));
      break;
    case 12:
      if (GameObject* o = anyObject(); o && !o->transform().parent())
        GameObject::dontDestroyOnLoad(*o);
      break;
    case 14:
      if (!crowded) {
        GameObject* parent = Random::value() < 0.5f ? anyObject() : nullptr;
        // Both parts are added to the list inside the builder, so checkSettled() and later random
        // changes cover copies as well.
        instantiate(Template{"pair",
                             [](Scene& s) {
                               GameObject* root = s.createObject("copy");
                               world->objects.push_back(root);
                               root->addComponent<Chaos>();
                               GameObject* part = s.createObject("part", &root->transform());
                               world->objects.push_back(part);
                               part->addComponent<Chaos>();
                               return root;
                             }},
                    parent ? &parent->transform() : nullptr);
      }
      break;
    case 15:
      // Having a parent means the parent has at least this one child, so the range is not empty.
      if (GameObject* o = anyObject(); o && o->transform().parent())
        o->transform().setSiblingIndex(Random::range(0, o->transform().parent()->childCount()));
      break;
    case 13:
      // The load is only requested here and takes place at the start of the next frame, so the
      // hooks now running finish in their own scene.
      if (Random::value() < 0.3f) SceneManager::LoadScene(Random::range(0, 2));
      if (Random::value() < 0.2f) self.StopAllSequences();
      if (Random::value() < 0.2f) self.CancelInvoke();
      break;
  }
  // Every case must break to reach this line. A return inside the switch would leave the depth
  // raised, and after four of those act() would do nothing more.
  --world->depth;
}

// Between frames, activation agrees with the hierarchy and every component's hooks agree with it.
void checkSettled() {
  for (const Ref<GameObject>& ref : world->objects) {
    GameObject* o = ref.get();
    if (!o) continue;
    const Transform* parent = o->transform().parent();
    // Looking one level up is enough, because the parent's own state is checked the same way when
    // its turn comes. An active child under an inactive root is expected to be inactive.
    const bool expected = o->activeSelf() && (!parent || parent->gameObject().activeInHierarchy());
    if (o->activeInHierarchy() != expected)
      world->fault(-1, o->path() + " is active against its hierarchy");
  }
  for (const Ref<Component>& ref : world->components) {
    auto* c = static_cast<Chaos*>(ref.get());
    if (!c) continue;
    const bool on = c->enabled() && c->gameObject().activeInHierarchy();
    if (on != world->records[c->id()].enabled)
      world->fault(c->id(), on ? "on without onEnable" : "off without onDisable");
  }
}

// Builds 12 objects and 15 components. Odd roots give their child a second component that starts
// disabled, and the last root starts inactive, so each run begins with a mix of states.
void build(Scene& s) {
  for (int i = 0; i < 6; ++i) {
    GameObject* root = s.createObject("root" + std::to_string(i));
    world->objects.push_back(root);
    root->addComponent<Chaos>();
    GameObject* child = s.createObject("child" + std::to_string(i), &root->transform());
    world->objects.push_back(child);
    child->addComponent<Chaos>();
    if (i % 2) child->addComponent<Chaos>()->setEnabled(false);
    if (i == 5) root->setActive(false);
  }
}

TEST(LifecycleChaosTest, EveryComponentSeesItsHooksInOrderWhateverTheOthersDo) {
  for (uint64_t seed = 1; seed <= 250; ++seed) {
    World w;
    w.seed = seed;
    world = &w;
    Random::seed(seed);
    {
      // The inner block destroys the Runtime while `world` is still set, so the hooks and
      // destructors of shutdown are recorded before the final check.
      Runtime runtime;
      Engine& engine = runtime.engine();
      runtime.scenes().add("a", build);
      runtime.scenes().add("b", build);
      runtime.scenes().load(0);
      // Stops at the first frame with a fault, since later ones would mostly follow from it.
      for (int f = 0; f < 120 && w.faults.empty(); ++f) {
        engine.frame(f % 7 == 3 ? 0.05f : 0.02f);
        checkSettled();
      }
    }
    for (const auto& [id, r] : w.records)
      if (r.awoken && !r.destroyed) w.fault(id, "never got onDestroy");
    world = nullptr;
    // Ends the whole test at the first seed that fails.
    ASSERT_TRUE(w.faults.empty()) << ::testing::PrintToString(w.faults);
  }
}

}  // namespace
