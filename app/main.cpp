// ironform: the desktop game. See `ironform --help`.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppConfig.h"
#include "app/GameHooks.h"
#include "app/PrefsTool.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#ifndef IRONFORM_VERSION
#define IRONFORM_VERSION "0.0.0"
#endif

// The result is the process's exit code: 2 for a bad command line, 0 for help and version, the
// tool's own code for prefs. Only Run leaves the switch and goes on to the game.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Command cmd = app::parseCommandLine(args);
  switch (cmd.kind) {
    case app::Command::Kind::Error:
      std::fprintf(stderr, "ironform: %s\n", cmd.error.c_str());
      return 2;
    case app::Command::Kind::Help:
      std::fputs(app::usageText().c_str(), stdout);
      return 0;
    case app::Command::Kind::Version:
      std::printf("ironform %s\n", IRONFORM_VERSION);
      return 0;
    case app::Command::Kind::Prefs: {
      auto dir = cmd.config.dataDir.empty() ? platform::SqlitePreferenceStore::defaultDataDir()
                                            : cmd.config.dataDir;
      return app::runPrefsTool(cmd.prefsArgs, dir, std::cout, std::cerr);
    }
    case app::Command::Kind::Run:
      break;
  }

  // connectGame() fills the hooks before the App is built from them. Being declared first, they
  // are also destroyed after it.
  app::GameHooks hooks;
  app::connectGame(hooks);
  app::App game(cmd.config, hooks);
  int code = game.start();
  // run() is entered only when start() returned 0; a non-zero code from either prints the game's
  // error and is passed on.
  if (code == 0) code = game.run();
  if (code != 0) std::fprintf(stderr, "ironform: %s\n", game.error().c_str());
  return code;
}
