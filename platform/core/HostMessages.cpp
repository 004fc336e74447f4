/*
 * Takes messages from any thread and hands each to a handler registered on the named object.
 * Posting and delivery use separate vectors, so the lock is held only to append, count or swap.
 */
#include "platform/core/HostMessages.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void HostMessageQueue::post(std::string object, std::string method, std::string text) {
  std::lock_guard lock(mutex_);
  queued_.push_back({std::move(object), std::move(method), std::move(text)});
}

std::size_t HostMessageQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

void HostMessageQueue::deliver() {
  {
    // Released before handlers run, so a handler may post; its message waits for the next
    // deliver().
    std::lock_guard lock(mutex_);
    if (queued_.empty()) return;
    // delivering_ was cleared by the previous delivery, so the queue becomes empty here.
    delivering_.swap(queued_);
  }
  for (const HostMessage& m : delivering_) {
    GameObject* target = GameObject::find(m.object);
    Component::HostHandler handler;  // a copy: the handler may register more
    if (target) {
      for (const auto& c : target->components()) {
        if (c->destroyed()) continue;
        if (const auto* found = c->hostHandler(m.method)) {
          handler = *found;
          // The first live component that registered the method gets the message; later ones do
          // not.
          break;
        }
      }
    }
    if (!handler) {
      Log::line("host message dropped: " + m.object + "." + m.method);
      continue;
    }
    try {
      handler(m.text);
    } catch (const std::exception& e) {
      Log::line("host message " + m.object + "." + m.method + " failed: " + e.what());
    } catch (...) {
      Log::line("host message " + m.object + "." + m.method + " failed");
    }
  }
  delivering_.clear();
}

}  // namespace platform
