#pragma once
// The hidden --crash-test KIND: a component kept across loads that, in its first frame step,
// crashes the program the way KIND names, so that a test in a child process can check the crash
// report. Built only where IRONFORM_CRASH_TEST is on (debug and sanitizer builds; a release
// build on request), so a player's build cannot be told to crash.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace app {

class CrashTest : public platform::Component {
 public:
  enum class Kind {
    SegmentationFault,
    Abort,
    FloatingPointFault,
    IllegalInstruction,
    BusError,
    Terminate,
    HookException,     // a std::runtime_error out of update()
    FaultInTheReport,  // a segmentation fault, and another one while it is being reported
  };
  static constexpr bool kBuilt =
#if defined(IRONFORM_CRASH_TEST)
      true;
#else
      false;
#endif

  // "segv", "abort", "fpe", "ill", "bus", "terminate", "exception", "report-fault".
  static std::optional<Kind> kindFromName(std::string_view name);
  static std::string names();  // the list above, for messages

  Kind kind = Kind::Abort;
  void update() override;

 private:
  [[gnu::noinline]] void crash();
};

}  // namespace app
