#pragma once
// Runs the built ironform program as a child process, for tests about the program itself.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace app::test {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The environment of a machine without a display, for runProgram.
inline const std::map<std::string, std::optional<std::string>> kNoDisplay = {
    {"DISPLAY", std::nullopt},
    {"WAYLAND_DISPLAY", std::nullopt},
    {"SDL_VIDEODRIVER", std::nullopt}};

// The environment of a machine without a display and without an off-screen OpenGL ES context
// (no EGL vendor): the program finds nothing to draw with and skips drawing, as `--no-draw` makes
// it do. Kept for the test that the two give the same run; other tests ask with the flag.
inline const std::map<std::string, std::optional<std::string>> kNoDrawing = {
    {"DISPLAY", std::nullopt},
    {"WAYLAND_DISPLAY", std::nullopt},
    {"SDL_VIDEODRIVER", std::nullopt},
    {"__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/ironform-no-egl-vendor.json"}};

// env: variables to set; a value of nullopt removes the variable from the child's environment.
// launcher: a command that runs the program (e.g. setpriv with its options), or none.
inline RunResult runProgram(const std::vector<std::string>& args,
                            const std::map<std::string, std::optional<std::string>>& env = {},
                            const std::vector<std::string>& launcher = {}) {
  namespace fs = std::filesystem;
  char dirPattern[] = "/tmp/ironform-run-XXXXXX";
  fs::path dir = mkdtemp(dirPattern);
  fs::path outPath = dir / "out", errPath = dir / "err";
  RunResult result;
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // Tests never need the sound card; this keeps SDL from probing it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr))
      _exit(126);
    std::vector<std::string> copy = launcher;
    copy.push_back(IRONFORM_PROGRAM);
    copy.insert(copy.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(copy[0].c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  result.out = slurp(outPath);
  result.err = slurp(errPath);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return result;
}

// A headless run that draws nothing (`--no-draw`): a replay plays the same with drawing and
// without, and many times faster without, so tests that read only the dump or the log run so.
inline RunResult runWithoutDrawing(std::vector<std::string> args) {
  args.push_back("--no-draw");
  return runProgram(args, kNoDisplay);
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

using tests::TempDir;

}  // namespace app::test
