/*
 * Copies each engine log line to a file, and to stderr when verbose, through a sink registered
 * while the file is open.
 */
#include "app/LogFile.h"

#include "platform/core/Log.h"

namespace app {

LogFile::~LogFile() { close(); }

bool LogFile::open(const std::filesystem::path& path, bool verbose, std::string& error) {
  close();
  verbose_ = verbose;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::path old = path;
    old += ".1";
    // Keeps one earlier log, replacing an older ".1". A failed rename is ignored, and the old log
    // is then overwritten.
    std::filesystem::rename(path, old, ec);
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the log file " + path.string();
    return false;
  }
  sink_ = platform::Log::addSink([this](std::string_view line) { write(line); });
  return true;
}

void LogFile::close() {
  // The sink goes first, because it holds `this` and writes to file_. Zero means none, so close()
  // can be called twice.
  if (sink_) platform::Log::removeSink(sink_);
  sink_ = 0;
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void LogFile::write(std::string_view line) {
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line, so the file is current even if the program dies.
    std::fflush(file_);
  }
  if (verbose_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

int LogFile::descriptor() const { return file_ ? fileno(file_) : -1; }

void LogFile::appLine(std::string_view line) {
  std::string full = "[app] ";
  full += line;
  write(full);
}

}  // namespace app
