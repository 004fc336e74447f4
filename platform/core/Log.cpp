/*
 * Passes each line to every registered sink, in the order they were added, under one mutex that
 * also guards the list. LogCapture is such a sink, registered for its own lifetime.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

// The loader thread may log too, so the sink list is guarded.
std::mutex& sinkMutex() {
  // Created on first use, so logging from another file's static initializer finds it ready.
  static std::mutex m;
  return m;
}
std::vector<SinkEntry>& sinks() {
  static std::vector<SinkEntry> s;
  return s;
}
int nextId = 1;

}  // namespace

void Log::line(std::string_view text) {
  // Held while the sinks run, so a sink must not call Log itself: the mutex is not recursive.
  std::lock_guard lock(sinkMutex());
  for (auto& entry : sinks()) entry.sink(text);
}

void Log::warning(std::string_view text) {
  std::string full = "warning: ";
  full += text;
  line(full);
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  int id = nextId++;
  sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(sinkMutex());
  auto& s = sinks();
  s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkEntry& e) { return e.id == id; }),
          s.end());
}

LogCapture::LogCapture() {
  id_ = Log::addSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
  // Compares whole lines: after warning("x"), "warning: x" counts and "x" does not.
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
}

}  // namespace platform
