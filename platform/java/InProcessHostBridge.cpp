/*
 * Answers the lookups with two fixed handles, so a caller goes from class to activity field to
 * callVoid just as with a Java VM. Each accepted call is recorded first and then passed to its
 * hook. One mutex guards the record and the hook table, and it is released before the hook runs.
 */
#include "platform/java/InProcessHostBridge.h"

#include "platform/core/Log.h"

namespace platform {

void InProcessHostBridge::setHook(std::string method, Hook hook) {
  std::lock_guard lock(mutex_);
  if (hook)
    hooks_[std::move(method)] = std::move(hook);
  else
    hooks_.erase(method);
}

void InProcessHostBridge::sendMessage(std::string object, std::string method, std::string text) {
  postHostMessage(std::move(object), std::move(method), std::move(text));
}

// Returns a copy, so the caller can read it while other threads add calls.
std::vector<InProcessHostBridge::Call> InProcessHostBridge::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void InProcessHostBridge::clearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

JavaHandle InProcessHostBridge::findClass(std::string_view className) {
  return className == kJavaPlayerClass ? kPlayerClass : JavaHandle{};
}

JavaHandle InProcessHostBridge::staticObjectField(JavaHandle javaClass, std::string_view field) {
  return javaClass == kPlayerClass && field == kJavaCurrentActivityField ? kActivity : JavaHandle{};
}

bool InProcessHostBridge::callVoid(JavaHandle object, std::string_view method,
                                   std::span<const std::string> args) {
  // Refused calls are neither recorded nor hooked.
  if (object != kActivity) {
    Log::line("host call on an unknown object: " + std::string(method));
    return false;
  }
  // Copied because the record outlives the borrowed method and args.
  Call call{std::string(method), std::vector<std::string>(args.begin(), args.end())};
  Hook hook;  // a copy, run without the lock: it may send messages or replace hooks
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    if (auto it = hooks_.find(method); it != hooks_.end()) hook = it->second;
  }
  if (hook) hook(call);
  // True even without a hook: a recorded call counts as made.
  return true;
}

}  // namespace platform
