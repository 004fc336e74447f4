#pragma once
// Everything the command line can set for one run of the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppConfig {
  bool headless = false;
  bool noDraw = false;  // --no-draw: a headless run steps the game and draws nothing
  int frames = -1;      // run this many frames, then exit; -1 runs until the window closes
  std::filesystem::path screenshot;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::filesystem::path dataDir;  // empty: the platform's default data folder
  bool verbose = false;
  std::optional<uint64_t> seed;
  std::string scene;             // start scene; empty: the first of the scene list
  std::optional<float> fixedDt;  // every frame steps by exactly this, beyond the engine's cap
  std::filesystem::path record;
  std::filesystem::path replay;
  std::filesystem::path dump;
  std::filesystem::path hostLog;
  std::string channel = "Other";   // the distribution channel the desktop host reports
  std::optional<int> level;        // a level index set before the first scene loads
  std::optional<uint64_t> monkey;  // --monkey SEED: random input for soak runs
  bool autopilot = false;          // --autopilot: a bot plays through the real controls
  std::string crashTest;           // --crash-test KIND (hidden): crash on purpose, for its test
};

// What the command line asks for.
struct Command {
  enum class Kind { Run, Help, Version, Prefs, Error };
  Kind kind = Kind::Run;
  AppConfig config;
  std::vector<std::string> prefsArgs;  // after "prefs": the operation and its operands
  std::string error;                   // Kind::Error: one line naming the bad argument
};

Command parseCommandLine(const std::vector<std::string>& args);  // args without argv[0]
std::string usageText();

}  // namespace app
