#pragma once
// Diagnostic lines. Game code writes free-form lines; sinks (a file and stderr in the app, a
// capture in tests) receive them in order. Lines carry no level and never reach the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void line(std::string_view text);
  static void warning(std::string_view text);  // prefixed "warning: "

  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
};

// Captures every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

}  // namespace platform
