/*
 * Connects a component to its game object, the current engine and the scheduler. Enabling and
 * removal are passed to the engine, which runs the hooks and keeps the frame lists; with no
 * engine, setEnabled() only records the flag and destroy() does nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Component::~Component() {
  // Sequences left running would resume in a deleted component.
  if (Scheduler* scheduler = Scheduler::current()) scheduler->stopAll(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine* engine = Engine::current();
  if (!engine) return;
  // Off means no more steps at once, even one marked for removal, or one whose object a hook is
  // switching off and on again around this call.
  if (!enabled) {
    engine->deactivateComponent(this);
    return;
  }
  // Before awake only the flag is kept, because activateComponent() would run awake() from here.
  if (awoken_ && gameObject_->activeInHierarchy()) engine->activateComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::StopAllSequences() {
  if (Scheduler* scheduler = Scheduler::current()) scheduler->stopAll(this);
}

void Component::StopSequence(SequenceId id) {
  if (Scheduler* scheduler = Scheduler::current()) scheduler->stop(id);
}

const Component::HostHandler* Component::hostHandler(std::string_view name) const {
  // The first registration of a name wins. The result points into the vector, so a later
  // registration can invalidate it.
  for (const auto& [registered, handler] : hostHandlers_)
    if (registered == name) return &handler;
  return nullptr;
}

void Component::destroy(float delay) {
  Engine* engine = Engine::current();
  if (!engine || destroyed_) return;
  // A zero or negative delay marks the component now, and the engine deletes it in its removal
  // step.
  if (delay > 0) {
    engine->scheduler().destroyLater(this, delay);
    return;
  }
  engine->markForRemoval(this);
}

}  // namespace platform
