#pragma once
// An exception that escaped a lifecycle hook, a delayed call, a sequence or a scene builder, with
// where it came from: the
// engine wraps what a hook throws into one of these and lets it leave frame(), so the program
// can report the object's path and the hook before it stops.
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class HookError : public std::runtime_error {
 public:
  HookError(std::string where, std::string hook, const std::string& what)
      : std::runtime_error(what), where_(std::move(where)), hook_(std::move(hook)) {}

  const std::string& where() const { return where_; }  // the object's path, or the scene's name
  // "update", "scene builder", "delayed call Intro::Show()", "sequence Intro::Run()", ...
  const std::string& hook() const { return hook_; }

 private:
  std::string where_;
  std::string hook_;
};

// Runs `call`; an exception it throws leaves as a HookError naming `where()` and `hook()` (one
// that already is a HookError, from a hook further in, leaves unchanged). Both are asked only on
// a throw, so a name that costs something to make (a delayed call's operation) costs nothing
// until then.
template <class Where, class Hook, class Call>
void runNamed(const Where& where, const Hook& hook, Call&& call) {
  try {
    call();
  } catch (const HookError&) {
    throw;
  } catch (const std::exception& e) {
    throw HookError(where(), hook(), e.what());
  } catch (...) {
    throw HookError(where(), hook(), "an exception that is not a std::exception");
  }
}

template <class Where, class Call>
void runGuarded(const Where& where, const char* hook, Call&& call) {
  runNamed(
      where, [hook] { return std::string(hook); }, std::forward<Call>(call));
}

}  // namespace platform
