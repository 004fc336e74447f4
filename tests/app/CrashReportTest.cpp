// What a crash leaves in the log: the hidden --crash-test makes the program crash in each way
// in a child process; the next start says so.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/app/Program.h"

namespace app::test {
namespace {

// Splits at newlines and drops them. A text that ends in a newline gives no empty last element, so
// the end line of a report can be compared with the end of the list.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(CrashReport, EachFatalKindLeavesOneLineAndAStackTraceAndTheNextStartSaysSo) {
  struct Case {
    const char* kind;
    int exitCode;
    std::string firstLine;
  };
  // A death by signal is expected as 128 plus the signal's number, the shell convention: SIGSEGV
  // is 11 on Linux, so 139.
  const Case cases[] = {
      {"segv", 128 + SIGSEGV, "[crash] fatal signal SIGSEGV (segmentation fault)"},
      {"abort", 128 + SIGABRT, "[crash] fatal signal SIGABRT (abort)"},
      {"fpe", 128 + SIGFPE, "[crash] fatal signal SIGFPE (floating-point fault)"},
      {"ill", 128 + SIGILL, "[crash] fatal signal SIGILL (illegal instruction)"},
      {"bus", 128 + SIGBUS, "[crash] fatal signal SIGBUS (bus error)"},
      {"terminate", 128 + SIGABRT, "[crash] std::terminate: no exception was being thrown"},
      // An exception out of a hook is caught at the frame: the same report, then exit 1.
      {"exception", 1,
       "[crash] an exception escaped update of CrashTest: the crash test's exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh directory for each case, so that the log and the report in it belong to this crash
    // alone.
    TempDir dir;
    RunResult r = runProgram(
        {"--headless", "--frames", "5", "--data-dir", dir.path().string(), "--crash-test", c.kind},
        kNoDisplay);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    const std::vector<std::string> log = lines(readFile(dir / "ironform.log"));
    auto first = std::find(log.begin(), log.end(), c.firstLine);
    // Stops here on a miss, because the search for the end line starts from this position.
    ASSERT_NE(first, log.end()) << readFile(dir / "ironform.log");
    // rfind at position 0 tests for a prefix, so the lines of the stack trace must not carry
    // "[crash] " themselves.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("[crash] ", 0) == 0; }),
              2)
        << "the first line and the end line";
    // The trace is symbolised down to the function that crashed (for an exception: where it
    // was caught, the thrower's frames being gone by then).
    const auto end = std::find(first, log.end(), "[crash] end of the report");
    ASSERT_NE(end, log.end());
    // Only the exception case exits with 1, so the exit code also picks the function to look for.
    const char* frame = c.exitCode == 1 ? "app::App::step()" : "app::CrashTest::crash()";
    EXPECT_TRUE(std::any_of(first, end, [frame](const std::string& l) {
      return l.find(frame) != std::string::npos;
    })) << readFile(dir / "ironform.log");
    // After a caught exception the log may go on past the report; after a signal nothing may
    // follow it.
    if (c.exitCode != 1) {
      EXPECT_EQ(end + 1, log.end()) << "the report ends the log";
    }

    // Starts again on the same data directory, where the crashed run left its log.
    RunResult next =
        runProgram({"--headless", "--frames", "1", "--data-dir", dir.path().string()}, kNoDisplay);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    // substr(8) cuts the "[crash] " prefix, leaving for example "fatal signal SIGABRT (abort)"
    // inside the brackets.
    EXPECT_NE(readFile(dir / "ironform.log")
                  .find("[app] the last run crashed (" + c.firstLine.substr(8) + "); its log is " +
                        (dir / "ironform.log.1")),
              std::string::npos)
        << readFile(dir / "ironform.log");
  }
}

TEST(CrashReport, AFaultWhileReportingStillEndsTheProgram) {
  TempDir dir;
  RunResult r = runProgram({"--headless", "--frames", "5", "--data-dir", dir.path().string(),
                            "--crash-test", "report-fault"},
                           kNoDisplay);
  EXPECT_EQ(r.exitCode, 128 + SIGSEGV);
  const std::string log = readFile(dir / "ironform.log");
  // One string holds both lines, so the second fault must be logged directly after the first line.
  EXPECT_NE(log.find("[crash] fatal signal SIGSEGV (segmentation fault)\n"
                     "[crash] a second fault while writing the report: SIGSEGV\n"),
            std::string::npos)
      << log;
}

TEST(CrashReport, ACleanRunIsNotReportedAsACrash) {
  TempDir dir;
  // Two runs, since it is the second start that would report on the first.
  for (int run = 0; run < 2; ++run)
    ASSERT_EQ(
        runProgram({"--headless", "--frames", "1", "--data-dir", dir.path().string()}, kNoDisplay)
            .exitCode,
        0);
  EXPECT_EQ(readFile(dir / "ironform.log").find("crashed"), std::string::npos);
}

}  // namespace
}  // namespace app::test
