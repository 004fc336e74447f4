#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle hooks in one documented
// order (see Engine.h); a component of an inactive object gets none of them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class SetupCheck;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Lifecycle hooks, in the order the engine calls them.
  virtual void awake() {}        // once, when the object is first active
  virtual void onEnable() {}     // every time it becomes active and enabled
  virtual void start() {}        // once, before its first frame step
  virtual void fixedUpdate() {}  // every physics step
  virtual void update() {}       // every frame
  virtual void lateUpdate() {}   // every frame, after all frame steps
  virtual void onDisable() {}    // every time it stops being active and enabled
  virtual void onDestroy() {}    // once, when it is removed (if it was ever awake)

  // Contacts and triggers, delivered after each physics step.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

  // Names the scene-set fields content left unfilled (see SetupCheck.h); asked once when the
  // scene or template copy holding the component has been built.
  virtual void checkSetup(SetupCheck&) const {}

  // Delayed calls, in game time; each runs once (or repeats every `repeat` seconds) and ends with
  // the component. A delay that is not a number counts as 0; a call made from a delayed call
  // runs on a later frame, never in the pass that made it. A repeating call runs at most once
  // per frame and keeps its beat (0, repeat, 2 repeat, ... after its first delay): when a frame
  // is longer than the repeat, the beats it skipped over are dropped, not made up in a burst.
  template <class T>
  void Invoke(void (T::*operation)(), float seconds);
  template <class T>
  void InvokeRepeating(void (T::*operation)(), float seconds, float repeat);
  void CancelInvoke() { ++invokeEpoch_; }

  // Timed sequences (see Sequence.h).
  template <class T, class... Params, class... Args>
  SequenceId StartSequence(Sequence (T::*operation)(Params...), Args&&... args);
  void StopAllSequences();
  void StopSequence(SequenceId id);

  // Host messages reach a component only through operations it registered by name.
  using HostHandler = std::function<void(const std::string& text)>;
  template <class T>
  void registerHostMessage(std::string name, void (T::*operation)(const std::string&));
  const HostHandler* hostHandler(std::string_view name) const;

  // Marks this component for removal at the end of the frame (or after `delay` seconds).
  void destroy(float delay = 0);
  bool destroyed() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;

  enum CallbackMask : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    kContactHooks = 8,   // any of the onCollision hooks
    kTriggerHooks = 16,  // any of the onTrigger hooks
  };

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;                 // enabled, awake and its object active in the hierarchy
  bool destroyed_ = false;               // marked for removal
  uint8_t callbacks_ = 0;                // which frame hooks the concrete class overrides
  int32_t listIndex_[3] = {-1, -1, -1};  // positions in the engine's frame lists
  int32_t startIndex_ = -1;
  uint32_t sequenceHead_ = 0;  // first of this component's running sequences
  uint32_t invokeEpoch_ = 0;
  std::vector<std::pair<std::string, HostHandler>> hostHandlers_;
};

namespace detail {
template <class T>
constexpr uint8_t callbackMaskOf() {
  uint8_t mask = 0;
  // A class that overrides a hook names it with its own class type; the base's has Component's.
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= 1;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) mask |= 2;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= 4;
  using ContactHook = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), ContactHook> ||
                !std::is_same_v<decltype(&T::onCollisionStay), ContactHook> ||
                !std::is_same_v<decltype(&T::onCollisionExit), ContactHook>)
    mask |= 8;
  using TriggerHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook> ||
                !std::is_same_v<decltype(&T::onTriggerStay), TriggerHook> ||
                !std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>)
    mask |= 16;
  return mask;
}

template <class T>
void invokeThunk(Component* target, const unsigned char* storage) {
  void (T::*member)();
  std::memcpy(&member, storage, sizeof(member));
  (static_cast<T*>(target)->*member)();
}
}  // namespace detail

template <class T>
void Component::Invoke(void (T::*operation)(), float seconds) {
  static_assert(sizeof(operation) <= Scheduler::kMemberStorage);
  Scheduler::current()->invoke(this, invokeEpoch_, &detail::invokeThunk<T>, &operation,
                               sizeof(operation), seconds, -1,
                               &OperationNameOf<decltype(operation)>::name);
}

template <class T>
void Component::InvokeRepeating(void (T::*operation)(), float seconds, float repeat) {
  static_assert(sizeof(operation) <= Scheduler::kMemberStorage);
  Scheduler::current()->invoke(this, invokeEpoch_, &detail::invokeThunk<T>, &operation,
                               sizeof(operation), seconds, repeat > 0 ? repeat : 0.0001,
                               &OperationNameOf<decltype(operation)>::name);
}

template <class T, class... Params, class... Args>
SequenceId Component::StartSequence(Sequence (T::*operation)(Params...), Args&&... args) {
  Sequence sequence = (static_cast<T*>(this)->*operation)(std::forward<Args>(args)...);
  static_assert(sizeof(operation) <= Scheduler::kMemberStorage);
  return Scheduler::current()->start(this, std::move(sequence), &operation, sizeof(operation),
                                     &OperationNameOf<decltype(operation)>::name);
}

template <class T>
void Component::registerHostMessage(std::string name, void (T::*operation)(const std::string&)) {
  T* self = static_cast<T*>(this);
  hostHandlers_.emplace_back(
      std::move(name), [self, operation](const std::string& text) { (self->*operation)(text); });
}

}  // namespace platform
