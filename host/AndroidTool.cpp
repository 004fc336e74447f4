/*
 * Carries requests from the game to the host activity and brings its answers back. Outgoing calls
 * meet in callHost, which logs and then uses the bridge if there is one. CallAdEvent stores a
 * reward in actions before asking for the video, and AdSuccessCallBack later finds it there by the
 * number in the host's text. The channel takes a similar path: SetVersion stores it, and
 * UpdateVersion reads it back to choose buttons.
 */
#include "host/AndroidTool.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

std::atomic<platform::JavaBridge*> chosenBridge{nullptr};

constexpr std::string_view kVersionKey = "VersionNum";

}  // namespace

void AndroidTool::setBridge(platform::JavaBridge* bridge) { chosenBridge.store(bridge); }

platform::JavaBridge* AndroidTool::bridge() { return chosenBridge.load(); }

AndroidTool& AndroidTool::single() {
  // A held instance whose object was destroyed is passed over, and a new one with empty rewards is
  // made below.
  if (AndroidTool* held = _single.get(); held && !held->destroyed()) return *held;
  platform::Engine* engine = platform::Engine::current();
  if (!engine) throw std::logic_error("AndroidTool::single needs a running engine");
  // Made straight among the objects kept across loads, so that it is awake and findable at
  // once even when a scene that is still being built asks for it.
  platform::GameObject* object = engine->persistentScene().createObject(std::string(objName));
  AndroidTool* tool = object->addComponent<AndroidTool>();
  platform::GameObject::dontDestroyOnLoad(*object);
  _single = tool;
  return *tool;
}

AndroidTool::AndroidTool() {
  // Gives each advert type an empty entry, so CallAdEvent and RemoveEvent can treat a missing key
  // as an unknown type.
  for (AndroidToolEnum member : kAndroidToolEnumMembers) actions[static_cast<int>(member)] = {};
  // Read once: a later setBridge does not reach this instance, whose jc and jo came from this
  // bridge.
  bridge_ = bridge();
  if (bridge_) {
    jc = bridge_->findClass(platform::kJavaPlayerClass);
    jo = bridge_->staticObjectField(jc, platform::kJavaCurrentActivityField);
  }
  // These names are the ones host messages must carry; renaming a method here without the host's
  // side would cut the link.
  registerHostMessage("AdSuccessCallBack", &AndroidTool::AdSuccessCallBack);
  registerHostMessage("SetVersion", &AndroidTool::SetVersion);
}

void AndroidTool::callHost(std::string_view line, std::string_view method,
                           std::span<const std::string> args) {
  platform::Log::line(line);
  if (bridge_) bridge_->callVoid(jo, method, args);
}

void AndroidTool::CallAdEvent(AndroidToolEnum type, AdCallBack callBack) {
  auto entry = actions.find(static_cast<int>(type));
  if (entry == actions.end()) {
    platform::Log::line("not an advert type: " + androidToolEnumName(type));
    return;
  }
  // Replaces the earlier reward instead of adding to it, and does so before the request goes out,
  // so that a success finds the new one.
  entry->second = std::move(callBack);
  Ad1Func(type);
}

void AndroidTool::Ad1Func(AndroidToolEnum i) {
  // The type travels as decimal text, VideoClick as "1", the form AdSuccessCallBack parses.
  const std::string number = std::to_string(static_cast<int>(i));
  callHost("视频广告" + androidToolEnumName(i), gameVideo1, std::span(&number, 1));
}

void AndroidTool::Ad2Func() { callHost("插屏广告", gameVideo2); }
void AndroidTool::Ad3Func() { callHost("按钮插屏广告", gameVideo3); }
void AndroidTool::DelayAd() { callHost("延迟广告", delayAd); }
void AndroidTool::AddTimerAd() { callHost("时间广告", timerAd); }
void AndroidTool::TimerAD() { callHost("计时广告", gameVideo7); }
void AndroidTool::DeleteAllAD() { callHost("删除广告", gameVideo8); }
void AndroidTool::KeFu() { callHost("联系客服", gameVideo4); }
void AndroidTool::MoreGame() { callHost("更多精彩", gameVideo5); }
void AndroidTool::Yinsi() { callHost("隐私协议", privacy); }
void AndroidTool::ExitCallBack() { callHost("退出游戏", gameVideo6); }
void AndroidTool::IniVersion() { callHost("选择版本", Version); }

void AndroidTool::AdSuccessCallBack(const std::string& iStr) {
  std::optional<AndroidToolEnum> type = androidToolEnumFromText(iStr);
  // Text that names no type and a type without a reward both throw, so neither passes silently.
  if (!type) throw AndroidToolError("not an advert type: \"" + iStr + "\"");
  auto entry = actions.find(static_cast<int>(*type));
  if (entry == actions.end() || entry->second.empty())
    throw AndroidToolError("此委托没有数据" + androidToolEnumName(*type));
  // The entry stays: a later success for the same type runs the reward again.
  entry->second();
}

void AndroidTool::SetVersion(const std::string& channel) {
  platform::Prefs::SetString(kVersionKey, channel);
}

// Emptying the reward leaves its map entry in place; a success arriving afterwards throws as
// having no reward.
void AndroidTool::RemoveEvent(AndroidToolEnum type, const AdCallBack& callBack) {
  if (auto entry = actions.find(static_cast<int>(type)); entry != actions.end())
    entry->second -= callBack;
}

std::string AndroidTool::GetVersion() const { return platform::Prefs::GetString(kVersionKey); }

void AndroidTool::UpdateVersion(platform::GameObject* kefu, platform::GameObject* moregame,
                                platform::GameObject* privacyButton) {
  platform::Log::line("zzz更新版本配置");
  // Uses the channel stored at this moment; a later SetVersion does not refresh the buttons by
  // itself.
  const std::string channel = GetVersion();
  struct Shown {
    bool privacy, kefu, moregame;
  };
  Shown shown;
  // The match is exact, including case. Oppo differs from the first two only in showing the
  // moregame button as well.
  if (channel == "Vivo" || channel == "HuaWei")
    shown = {true, true, false};
  else if (channel == "Oppo")
    shown = {true, true, true};
  else if (channel == "Other")
    shown = {false, false, false};
  else
    return;  // an unknown channel leaves the buttons as they are
  // A missing button skips its step.
  if (privacyButton) privacyButton->setActive(shown.privacy);
  if (kefu) kefu->setActive(shown.kefu);
  if (moregame) moregame->setActive(shown.moregame);
}
