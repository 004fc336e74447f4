#pragma once
// The host activity of the desktop program: an in-process host (no Java VM) behind the game's
// host bridge, every call and every message back written to the --host-log file. It answers the
// channel request with --channel; overlays for the other host calls attach through setHook.
#include <string>

#include "platform/java/InProcessHostBridge.h"
#include "platform/java/JavaBridge.h"

namespace app {

class HostLog;

class DesktopHost final : public platform::JavaBridge {
 public:
  DesktopHost(std::string channel, HostLog* log);

  // Host → game, logged.
  void send(std::string object, std::string method, std::string text);
  void setHook(std::string method, platform::InProcessHostBridge::Hook hook);
  platform::InProcessHostBridge& host() { return host_; }

  platform::JavaHandle findClass(std::string_view className) override;
  platform::JavaHandle staticObjectField(platform::JavaHandle javaClass, std::string_view field) override;
  bool callVoid(platform::JavaHandle object, std::string_view method,
                std::span<const std::string> args) override;

 private:
  platform::InProcessHostBridge host_;
  std::string channel_;
  HostLog* log_;
};

}  // namespace app
