#pragma once
// The game's one way to reach the host activity: advert and service requests out, the success
// of a rewarded video and the distribution channel back. One process-wide instance, on the
// object "AndroidObj" that survives every scene load.
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/AdCallBack.h"
#include "host/AndroidToolEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/java/JavaBridge.h"

namespace platform {
class GameObject;
}

// Raised while a host message is handled; it ends the handling of that message only.
class AndroidToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AndroidTool : public platform::Component {
 public:
  AndroidTool();

  // The one instance, made on first use (and again only if its object was destroyed).
  static AndroidTool& single();

  // The transport instances use: set by the app or a test before the first `single`; it must
  // outlive them. With none, the outgoing calls only write their diagnostic lines.
  static void setBridge(platform::JavaBridge* bridge);
  static platform::JavaBridge* bridge();

  static constexpr std::string_view objName = "AndroidObj";

  // The host activity's method names.
  static constexpr std::string_view gameVideo1 = "GameVideo1";
  static constexpr std::string_view gameVideo2 = "ChaPing";
  static constexpr std::string_view gameVideo3 = "BtnChaPing";
  static constexpr std::string_view gameVideo4 = "KeFu";
  static constexpr std::string_view gameVideo5 = "MoreGame";
  static constexpr std::string_view gameVideo6 = "QorToAndroidExit";
  static constexpr std::string_view gameVideo7 = "TimerAD";
  static constexpr std::string_view gameVideo8 = "DeleteAllAD";
  static constexpr std::string_view Version = "Version";
  static constexpr std::string_view privacy = "YinSiXieYi";
  static constexpr std::string_view delayAd = "DelayChaPing";
  static constexpr std::string_view timerAd = "TimerChaPing";

  platform::JavaHandle jc;            // the engine's Java player class
  platform::JavaHandle jo;            // the host activity
  std::map<int, AdCallBack> actions;  // the reward per advert type, one entry per member

  // Game → host. Each writes its diagnostic line, then calls the host method.
  void CallAdEvent(AndroidToolEnum type, AdCallBack callBack);  // registers, then Ad1Func
  void Ad1Func(AndroidToolEnum i);                              // rewarded video
  void Ad2Func();                                               // interstitial
  void Ad3Func();
  void DelayAd();
  void AddTimerAd();
  void TimerAD();
  void DeleteAllAD();
  void KeFu();
  void MoreGame();
  void Yinsi();
  void ExitCallBack();
  void IniVersion();  // asks for the channel; the host answers with SetVersion

  // Host → game, delivered by name between frames.
  void AdSuccessCallBack(const std::string& iStr);
  void SetVersion(const std::string& channel);

  void RemoveEvent(AndroidToolEnum type, const AdCallBack& callBack);
  std::string GetVersion() const;
  // Shows or hides the main menu's service buttons for the stored channel.
  void UpdateVersion(platform::GameObject* kefu, platform::GameObject* moregame,
                     platform::GameObject* privacyButton);

 private:
  void callHost(std::string_view line, std::string_view method,
                std::span<const std::string> args = {});

  inline static platform::Ref<AndroidTool> _single;
  platform::JavaBridge* bridge_ = nullptr;  // the one jc and jo belong to
};
