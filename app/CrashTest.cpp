#include "app/CrashTest.h"

#include <signal.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "app/CrashReport.h"

namespace app {
namespace {

struct Named {
  std::string_view name;
  CrashTest::Kind kind;
  int signal;  // the signal raised for it, 0 for the kinds that are not a plain signal
};
constexpr std::array kKinds = {
    Named{"segv", CrashTest::Kind::SegmentationFault, SIGSEGV},
    Named{"abort", CrashTest::Kind::Abort, 0},
    Named{"fpe", CrashTest::Kind::FloatingPointFault, SIGFPE},
    Named{"ill", CrashTest::Kind::IllegalInstruction, SIGILL},
    Named{"bus", CrashTest::Kind::BusError, SIGBUS},
    Named{"terminate", CrashTest::Kind::Terminate, 0},
    Named{"exception", CrashTest::Kind::HookException, 0},
    Named{"report-fault", CrashTest::Kind::FaultInTheReport, 0},
};

}  // namespace

std::optional<CrashTest::Kind> CrashTest::kindFromName(std::string_view name) {
  for (const Named& k : kKinds)
    if (k.name == name) return k.kind;
  return std::nullopt;
}

std::string CrashTest::names() {
  std::string out;
  for (const Named& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

// The empty asm after each call keeps an optimising build from turning the calls into jumps,
// which would leave this function's frame out of the stack trace the test looks for.
void CrashTest::update() {
  crash();
  asm volatile("" ::: "memory");
}

void CrashTest::crash() {
  // Signals are raised rather than provoked: the sanitizers would report a real null write or
  // division by zero themselves, and the test is about what our handler writes.
  switch (kind) {
    case Kind::Abort:
      std::abort();
    case Kind::Terminate:
      std::terminate();
    case Kind::HookException:
      throw std::runtime_error("the crash test's exception");
    case Kind::FaultInTheReport:
      CrashReport::faultWhileReporting(true);
      ::raise(SIGSEGV);
      break;
    default:
      for (const Named& k : kKinds)
        if (k.kind == kind) ::raise(k.signal);
      break;
  }
  asm volatile("" ::: "memory");
}

}  // namespace app
