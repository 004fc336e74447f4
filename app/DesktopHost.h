#pragma once
// The host activity of the desktop program: an in-process host (no Java VM) behind the game's
// host bridge, every call and every message back written to the --host-log file. It plays the
// phone's host with overlays drawn over the game (app/HostOverlay.h):
//   "Version"                          answers SetVersion with --channel
//   "ChaPing", "BtnChaPing"            an interstitial advert the player closes
//   "DelayChaPing", "TimerChaPing"     the same, a few real seconds later
//   "TimerAD"                          nothing to show
//   "DeleteAllAD"                      closes the adverts (a video closed so earns nothing)
//   "GameVideo1" t                     a rewarded video; only one watched to its end sends
//                                      AdSuccessCallBack t to "AndroidObj"
//   "MoreGame", "KeFu", "YinSiXieYi"   a page: more games, customer service, privacy
//   "QorToAndroidExit"                 the exit handler (the app stops after the frame)
// Every call returns at once; the overlay is made in the running engine on first need.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/java/InProcessHostBridge.h"
#include "platform/java/JavaBridge.h"

namespace app {

class HostLog;
class HostOverlay;

class DesktopHost final : public platform::JavaBridge {
 public:
  static constexpr double kDelayedAdvertSeconds = 2;          // "DelayChaPing"
  static constexpr double kTimedAdvertSeconds = 4;            // "TimerChaPing"
  static constexpr const char* kBridgeObject = "AndroidObj";  // where the game's bridge listens

  DesktopHost(std::string channel, HostLog* log);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Host → game, logged.
  void send(std::string object, std::string method, std::string text);
  // Replaces the host's own answer to `method` (an empty hook leaves the call unanswered).
  void setHook(std::string method, platform::InProcessHostBridge::Hook hook);
  platform::InProcessHostBridge& host() { return host_; }

  // What "QorToAndroidExit" runs: the app stops after the current frame.
  void setExitHandler(std::function<void()> handler) { exit_ = std::move(handler); }

  // The overlay in the running engine, made on first use; null with no engine running.
  HostOverlay* overlay();
  // The overlay if one was made in the running engine, else null (never makes one).
  HostOverlay* existingOverlay() const;

  platform::JavaHandle findClass(std::string_view className) override;
  platform::JavaHandle staticObjectField(platform::JavaHandle javaClass,
                                         std::string_view field) override;
  bool callVoid(platform::JavaHandle object, std::string_view method,
                std::span<const std::string> args) override;

 private:
  void showPage(std::string_view title, std::string_view text);

  platform::InProcessHostBridge host_;
  std::string channel_;
  HostLog* log_;
  std::function<void()> exit_;
  platform::Ref<HostOverlay> overlay_;
};

}  // namespace app
