/*
 * Writes the crash report and ends the program by the signal that caused it. install points the
 * fatal signals at onFatalSignal and std::terminate at onTerminate; both mark the report as begun,
 * start a time limit, write through report and finish in dieOf. reportException shares report but
 * returns to its caller. The state they share is a few sig_atomic_t globals, a type that handlers
 * may read and set.
 */
#include "app/CrashReport.h"

#include <signal.h>
#include <unistd.h>

#include <boost/stacktrace.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>

namespace app {
namespace {

struct FatalSignal {
  int number;
  const char* name;
  const char* meaning;
};
constexpr FatalSignal kFatalSignals[] = {{SIGSEGV, "SIGSEGV", "segmentation fault"},
                                         {SIGABRT, "SIGABRT", "abort"},
                                         {SIGFPE, "SIGFPE", "floating-point fault"},
                                         {SIGILL, "SIGILL", "illegal instruction"},
                                         {SIGBUS, "SIGBUS", "bus error"}};

volatile sig_atomic_t logFd = -1;
volatile sig_atomic_t reporting = 0;      // a report is being written
volatile sig_atomic_t dyingOf = SIGABRT;  // the signal the report ends with
volatile sig_atomic_t faultInReport = 0;
// A stack overflow leaves no stack for the handler: it runs on this one.
alignas(16) char alternateStack[64 * 1024];

// write may take just part of the text, so the loop goes on from done; a failing descriptor is
// given up and the next one still gets the text.
void writeText(const char* text, size_t size) {
  for (int fd : {static_cast<int>(logFd), 2}) {
    if (fd < 0) continue;
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::write(fd, text + done, size - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
}
void writeText(const char* text) { writeText(text, std::strlen(text)); }

const FatalSignal* fatalSignal(int number) {
  for (const FatalSignal& s : kFatalSignals)
    if (s.number == number) return &s;
  return nullptr;
}

// The default action is restored first, so the raise ends the program instead of entering
// onFatalSignal again, and the parent process sees that signal as the cause. _exit is the fallback
// should raise return: 139 for signal 11.
[[noreturn]] void dieOf(int number) {
  ::signal(number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(number);
  _exit(128 + number);
}

// The stack trace, one frame a line: "  #3 app::CrashTest::update() at app/CrashTest.cpp:20".
void writeTrace() {
  const boost::stacktrace::stacktrace trace;
  char line[1024];
  std::size_t index = 0;
  for (const boost::stacktrace::frame& frame : trace) {
    const std::string name = frame.name();
    const std::string file = frame.source_file();
    if (file.empty())
      std::snprintf(line, sizeof line, "  #%zu %p %s\n", index, frame.address(),
                    name.empty() ? "??" : name.c_str());
    else
      std::snprintf(line, sizeof line, "  #%zu %s at %s:%zu\n", index,
                    name.empty() ? "??" : name.c_str(), file.c_str(), frame.source_line());
    writeText(line);
    ++index;
  }
  writeText("[crash] end of the report\n");
}

// The first line, then the trace; a second fault while writing ends the program at once.
void report(const char* firstLine) {
  writeText(firstLine);
  if (faultInReport) ::raise(SIGSEGV);
  writeTrace();
}

void onTimeout(int) {
  writeText("[crash] the report took too long; stopping\n");
  dieOf(dyingOf);
}

void onFatalSignal(int number, siginfo_t*, void*) {
  const FatalSignal* s = fatalSignal(number);
  if (reporting) {
    // The report itself crashed: one more line, then out with the first signal's status.
    writeText("[crash] a second fault while writing the report: ");
    writeText(s ? s->name : "signal");
    writeText("\n");
    dieOf(dyingOf);
  }
  // Set before the work that can fault, so a second fault takes the short way out above instead of
  // starting another report.
  reporting = 1;
  dyingOf = number;
  ::signal(SIGALRM, onTimeout);
  alarm(CrashReport::kGiveUpSeconds);
  char line[160];
  std::snprintf(line, sizeof line, "%sfatal signal %s (%s)\n", CrashReport::kPrefix,
                s ? s->name : "?", s ? s->meaning : "?");
  report(line);
  dieOf(number);
}

void onTerminate() {
  std::string what = "no exception was being thrown";
  if (std::exception_ptr current = std::current_exception()) {
    // Rethrowing gives access to the message of an exception whose type is not known here.
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = std::string("an uncaught exception: ") + e.what();
    } catch (...) {
      what = "an uncaught exception that is not a std::exception";
    }
  }
  if (!reporting) {
    reporting = 1;
    dyingOf = SIGABRT;
    ::signal(SIGALRM, onTimeout);
    alarm(CrashReport::kGiveUpSeconds);
    report((std::string(CrashReport::kPrefix) + "std::terminate: " + what + "\n").c_str());
  }
  dieOf(SIGABRT);
}

}  // namespace

void CrashReport::install(int fd) {
  logFd = fd;
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  // SA_ONSTACK moves the handler to the alternate stack. SA_NODEFER leaves the signal unblocked
  // inside it; without that a second SIGSEGV during the report would kill the program before the
  // extra line is written.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (const FatalSignal& s : kFatalSignals) sigaction(s.number, &action, nullptr);
  std::set_terminate(onTerminate);
}

// To be called before the descriptor is closed: its number could be given to another file, which
// would then receive the report.
void CrashReport::detachLog() { logFd = -1; }

void CrashReport::faultWhileReporting(bool fault) { faultInReport = fault ? 1 : 0; }

void CrashReport::reportException(const std::string& where, const std::string& hook,
                                  const std::string& what) {
  // A fault in the trace now takes the short branch of onFatalSignal. The flag is cleared
  // afterwards so that a later crash gets a full report.
  reporting = 1;
  report(
      (std::string(kPrefix) + "an exception escaped " + hook + " of " + where + ": " + what + "\n")
          .c_str());
  reporting = 0;
}

std::optional<std::string> CrashReport::lastCrash(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string prefix = kPrefix;
  // The first match is the reason; the closing "[crash] end of the report" has the same prefix. A
  // file that cannot be opened yields no lines and so no result.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return std::nullopt;
}

}  // namespace app
