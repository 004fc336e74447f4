#pragma once
// An exception that escaped a lifecycle hook or a scene builder, with where it came from: the
// engine wraps what a hook throws into one of these and lets it leave frame(), so the program
// can report the object's path and the hook before it stops.
#include <stdexcept>
#include <string>

namespace platform {

class HookError : public std::runtime_error {
 public:
  HookError(std::string where, std::string hook, const std::string& what)
      : std::runtime_error(what), where_(std::move(where)), hook_(std::move(hook)) {}

  const std::string& where() const { return where_; }  // the object's path, or the scene's name
  const std::string& hook() const { return hook_; }    // "update", "start", "scene builder", ...

 private:
  std::string where_;
  std::string hook_;
};

// Runs `call`; an exception it throws leaves as a HookError naming `where` and `hook` (one that
// already is a HookError, from a hook further in, leaves unchanged). Costs nothing until a throw.
template <class Where, class Call>
void runGuarded(const Where& where, const char* hook, Call&& call) {
  try {
    call();
  } catch (const HookError&) {
    throw;
  } catch (const std::exception& e) {
    throw HookError(where(), hook, e.what());
  } catch (...) {
    throw HookError(where(), hook, "an exception that is not a std::exception");
  }
}

}  // namespace platform
