#pragma once
// --host-log: every call the game makes to the host activity and every message the host sends
// back, one line each, stamped with the frame:
//     <frame> call <method> <arguments as a JSON array>
//     <frame> message <object> <method> <text as a JSON string>
// The desktop host writes through the current log (current() is null without --host-log).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class HostLog {
 public:
  bool open(const std::filesystem::path& path, std::string& error);
  bool close(std::string& error);  // false if any line could not be written
  void setFrame(int64_t frame) { frame_ = frame; }

  void call(std::string_view method, const std::vector<std::string>& arguments);
  void message(std::string_view object, std::string_view method, std::string_view text);

  static HostLog* current();

 private:
  std::filesystem::path path_;
  std::ofstream out_;
  int64_t frame_ = 0;
};

}  // namespace app
