#pragma once
// Where the run's diagnostic lines go: <data dir>/ironform.log (the previous run's log is kept
// as ironform.log.1, so a crash report survives the restart after it), and stderr with
// --verbose. Lines of the game come through platform::Log; the front-end's own lines about the
// run (mode, files, devices) are written with a "[app] " prefix, so that a replayed run's game
// lines can be compared with the recorded run's.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens the file (keeping the old one as .1) and starts taking platform::Log's lines.
  bool open(const std::filesystem::path& path, bool verbose, std::string& error);
  void close();
  void write(std::string_view line);    // one line, flushed (a crash loses nothing written)
  void appLine(std::string_view line);  // the front-end's own line, "[app] ..."
  int descriptor() const;               // the open file's, for the crash report; -1 if none

 private:
  std::FILE* file_ = nullptr;
  bool verbose_ = false;
  int sink_ = 0;
};

}  // namespace app
