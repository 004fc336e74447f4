#include "app/DesktopHost.h"

#include <vector>

#include "app/HostLog.h"
#include "app/HostOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {
namespace {

using Call = platform::InProcessHostBridge::Call;

constexpr const char* kToolObject = DesktopHost::kBridgeObject;

}  // namespace

DesktopHost::DesktopHost(std::string channel, HostLog* log)
    : channel_(std::move(channel)), log_(log) {
  // The game asks for the distribution channel; the host answers on the tool's object.
  host_.setHook("Version", [this](const Call&) { send(kToolObject, "SetVersion", channel_); });

  auto interstitial = [this](const Call&) {
    if (HostOverlay* o = overlay()) o->showInterstitial();
  };
  host_.setHook("ChaPing", interstitial);
  host_.setHook("BtnChaPing", interstitial);
  host_.setHook("DelayChaPing", [this](const Call&) {
    if (HostOverlay* o = overlay()) o->showInterstitialAfter(kDelayedAdvertSeconds);
  });
  host_.setHook("TimerChaPing", [this](const Call&) {
    if (HostOverlay* o = overlay()) o->showInterstitialAfter(kTimedAdvertSeconds);
  });
  host_.setHook("DeleteAllAD", [this](const Call&) {
    if (HostOverlay* o = existingOverlay()) o->closeAdverts();
  });
  // "TimerAD" has nothing to show on the desktop: it is only recorded (and logged).

  host_.setHook("GameVideo1", [this](const Call& call) {
    if (HostOverlay* o = overlay()) o->showVideo(call.args.empty() ? std::string() : call.args[0]);
  });

  host_.setHook("MoreGame", [this](const Call&) {
    showPage("More games",
             "More games from the Ironform team are on their way.\n"
             "Look for them in your app store.");
  });
  host_.setHook("KeFu", [this](const Call&) {
    showPage("Customer service",
             "Questions, problems or ideas?\n"
             "Write to support@ironform.example and we answer within two working days.");
  });
  host_.setHook("YinSiXieYi", [this](const Call&) {
    showPage("Privacy agreement",
             "Your progress is saved on this computer only.\n"
             "The desktop game collects no personal data and shows no real adverts.");
  });

  host_.setHook("QorToAndroidExit", [this](const Call&) {
    if (exit_)
      exit_();
    else
      platform::Log::line("desktop host: exit asked, but nothing can stop the program");
  });
}

DesktopHost::~DesktopHost() {
  // The overlay may outlive this host in a running engine: it must not call back into it.
  if (HostOverlay* o = existingOverlay()) o->onVideoWatched = nullptr;
}

HostOverlay* DesktopHost::existingOverlay() const {
  HostOverlay* o = overlay_.get();
  return o && !o->destroyed() ? o : nullptr;
}

HostOverlay* DesktopHost::overlay() {
  if (HostOverlay* o = existingOverlay()) return o;
  platform::Engine* engine = platform::Engine::current();
  if (!engine) {
    platform::Log::line("desktop host: no engine running to show the host's overlay in");
    return nullptr;
  }
  // Straight among the objects kept across loads, so that it is awake at once even when a
  // scene that is still being built makes the call.
  HostOverlay* o = HostOverlay::create(engine->persistentScene());
  o->onVideoWatched = [this](const std::string& type) {
    send(kToolObject, "AdSuccessCallBack", type);
  };
  overlay_ = o;
  return o;
}

void DesktopHost::showPage(std::string_view title, std::string_view text) {
  if (HostOverlay* o = overlay()) o->showPage(title, text);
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
