#pragma once
// What a crash leaves behind. A fatal signal (segmentation fault, abort, floating-point fault,
// illegal instruction, bus error) or std::terminate writes one line naming it to the log file
// and stderr, then a symbolised stack trace (Boost.Stacktrace on libbacktrace), then the program
// dies of that signal (terminate: of SIGABRT). An exception that escaped a hook and was caught
// at the frame gets the same report (reportException); the program then exits with 1. The next
// start finds the report in the kept log (lastCrash) and says so.
//
// The report is written with plain write() calls; the stack trace is not async-signal-safe, so
// a fault while writing it (or a report hanging for kGiveUpSeconds) writes one more line and
// still ends the program.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class CrashReport {
 public:
  static constexpr unsigned kGiveUpSeconds = 10;
  static constexpr const char* kPrefix = "[crash] ";  // starts the report's first line

  // Catches fatal signals and std::terminate from now on; the report goes to `logFd` (the log
  // file's descriptor, -1 for none) and to stderr.
  static void install(int logFd);
  // The log is closing: reports go to stderr only.
  static void detachLog();

  // The report of an exception caught at the frame: "<prefix>an exception escaped <hook> of
  // <where>: <what>", then the stack trace where it was caught.
  static void reportException(const std::string& where, const std::string& hook,
                              const std::string& what);

  // The first line of the crash report in the log at `path`, without its prefix, if it has one.
  static std::optional<std::string> lastCrash(const std::filesystem::path& path);

  // A fault raised inside the report, after its first line (for the test of a crash in the
  // crash handler).
  static void faultWhileReporting(bool fault);
};

}  // namespace app
