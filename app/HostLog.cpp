#include "app/HostLog.h"

#include "app/Json.h"

namespace app {
namespace {
HostLog* currentLog = nullptr;
}

bool HostLog::open(const std::filesystem::path& path, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the host log " + path.string();
    return false;
  }
  currentLog = this;
  return true;
}

void HostLog::close() {
  if (currentLog == this) currentLog = nullptr;
  if (out_.is_open()) out_.close();
}

void HostLog::call(std::string_view method, const std::vector<std::string>& arguments) {
  if (!out_.is_open()) return;
  out_ << frame_ << " call " << method << " [";
  for (size_t i = 0; i < arguments.size(); ++i) out_ << (i ? ", " : "") << json::quote(arguments[i]);
  out_ << "]\n" << std::flush;
}

void HostLog::message(std::string_view object, std::string_view method, std::string_view text) {
  if (!out_.is_open()) return;
  out_ << frame_ << " message " << object << ' ' << method << ' ' << json::quote(text) << '\n'
       << std::flush;
}

HostLog* HostLog::current() { return currentLog; }

}  // namespace app
