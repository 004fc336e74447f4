#pragma once
// Runs the built ironform program as a child process, for tests about the program itself.
#include <fcntl.h>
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
#include <utility>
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
//
// Tests run several of these at once from threads, so everything the child needs (its
// arguments, its environment, its output files) is made before the fork: between fork and exec
// the child calls only dup2, execve and _exit. An allocation there could wait for ever on a lock
// another thread held at the fork.
inline RunResult runProgram(const std::vector<std::string>& args,
                            const std::map<std::string, std::optional<std::string>>& env = {},
                            const std::vector<std::string>& launcher = {}) {
  namespace fs = std::filesystem;
  char dirPattern[] = "/tmp/ironform-run-XXXXXX";
  fs::path dir = mkdtemp(dirPattern);
  fs::path outPath = dir / "out", errPath = dir / "err";
  RunResult result;

  std::vector<std::string> command = launcher;
  command.push_back(IRONFORM_PROGRAM);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);

  // This process's environment with `env` applied. Tests never need the sound card; a dummy
  // audio driver keeps SDL from probing it unless the caller chose one.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  vars.emplace("SDL_AUDIODRIVER", "dummy");
  for (const auto& [name, value] : env) {
    if (value)
      vars[name] = *value;
    else
      vars.erase(name);
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : vars) {
    std::string entry = name;
    entry += '=';
    entry += value;
    entries.push_back(std::move(entry));
  }
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);

  const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_t pid = outFd >= 0 && errFd >= 0 ? fork() : -1;
  if (pid == 0) {
    if (dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (outFd >= 0) close(outFd);
  if (errFd >= 0) close(errFd);
  if (pid < 0) {
    result.err = "could not start the program";
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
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
