#pragma once
// The host activity played by C++ inside the game's process: the desktop program's host, and a
// stand-in for tests that need no Java VM. It records every call the game makes, runs a hook per
// method name (the desktop host opens its overlays there), and sends messages back to the game
// the way the Java host does.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace platform {

class InProcessHostBridge final : public JavaBridge {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };
  using Hook = std::function<void(const Call& call)>;

  // Runs `hook` after each call of `method` is recorded; replaces an earlier hook of that name,
  // an empty hook removes it. Hooks run on the caller's thread, inside the game's call.
  void setHook(std::string method, Hook hook);

  // Host → game: queued, delivered at the engine's next frame.
  void sendMessage(std::string object, std::string method, std::string text);

  std::vector<Call> calls() const;  // every call so far, oldest first
  void clearCalls();

  // The player class is the only class; its current-activity field holds this host.
  JavaHandle findClass(std::string_view className) override;
  JavaHandle staticObjectField(JavaHandle javaClass, std::string_view field) override;
  bool callVoid(JavaHandle object, std::string_view method,
                std::span<const std::string> args) override;

 private:
  static constexpr JavaHandle kPlayerClass{1};
  static constexpr JavaHandle kActivity{2};

  mutable std::mutex mutex_;  // the desktop host may answer from another thread
  std::vector<Call> calls_;
  std::map<std::string, Hook, std::less<>> hooks_;
};

}  // namespace platform
