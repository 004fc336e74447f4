/*
 * Writes calls and messages to a text file, each stamped with the frame last given to setFrame().
 * open() makes the log the current one and close() withdraws it; outside that span, writing does
 * nothing.
 */
#include "app/HostLog.h"

#include <cerrno>
#include <cstring>

#include "app/Json.h"

namespace app {
namespace {
// Not owned: an open log must be closed before it is destroyed, or this pointer would dangle.
HostLog* currentLog = nullptr;
}

bool HostLog::open(const std::filesystem::path& path, std::string& error) {
  path_ = path;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the host log " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  currentLog = this;
  return true;
}

bool HostLog::close(std::string& error) {
  // A log opened later may have taken over as current, and closing this one must not withdraw it.
  if (currentLog == this) currentLog = nullptr;
  if (!out_.is_open()) return true;
  // Each line is flushed as written, so a failed write shows in the stream's state.
  bool written = static_cast<bool>(out_);
  out_.close();
  if (written && out_) return true;
  error = "cannot write the host log " + path_.string() + ": " + std::strerror(errno);
  return false;
}

void HostLog::call(std::string_view method, const std::vector<std::string>& arguments) {
  if (!out_.is_open()) return;
  out_ << frame_ << " call " << method << " [";
  for (size_t i = 0; i < arguments.size(); ++i)
    out_ << (i ? ", " : "") << json::quote(arguments[i]);
  out_ << "]\n" << std::flush;
}

void HostLog::message(std::string_view object, std::string_view method, std::string_view text) {
  if (!out_.is_open()) return;
  out_ << frame_ << " message " << object << ' ' << method << ' ' << json::quote(text) << '\n'
       << std::flush;
}

HostLog* HostLog::current() { return currentLog; }

}  // namespace app
