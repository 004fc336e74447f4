#include "app/DesktopHost.h"

#include <vector>

#include "app/HostLog.h"

namespace app {

DesktopHost::DesktopHost(std::string channel, HostLog* log) : channel_(std::move(channel)), log_(log) {
  // The game asks for the distribution channel; the host answers on the tool's object.
  host_.setHook("Version", [this](const platform::InProcessHostBridge::Call&) {
    send("AndroidObj", "SetVersion", channel_);
  });
}

void DesktopHost::send(std::string object, std::string method, std::string text) {
  if (log_) log_->message(object, method, text);
  host_.sendMessage(std::move(object), std::move(method), std::move(text));
}

void DesktopHost::setHook(std::string method, platform::InProcessHostBridge::Hook hook) {
  host_.setHook(std::move(method), std::move(hook));
}

platform::JavaHandle DesktopHost::findClass(std::string_view className) {
  return host_.findClass(className);
}

platform::JavaHandle DesktopHost::staticObjectField(platform::JavaHandle javaClass,
                                                    std::string_view field) {
  return host_.staticObjectField(javaClass, field);
}

bool DesktopHost::callVoid(platform::JavaHandle object, std::string_view method,
                           std::span<const std::string> args) {
  // Logged before the host runs, so that a message the call causes comes after it.
  if (log_) log_->call(method, std::vector<std::string>(args.begin(), args.end()));
  return host_.callVoid(object, method, args);
}

}  // namespace app
