// Host messages with any object name, method name and text: the bridge never crashes, and the
// only state they change is one of its two documented effects — a registered reward runs (for a
// success message naming VideoClick) or the channel is stored under "VersionNum".
//
// Each input is a script of steps: register a reward (as a screen does), post a message, run a
// frame. A model of the two effects is kept beside the game and compared after every frame.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/AndroidTool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/java/InProcessHostBridge.h"
#include "platform/prefs/MemoryPreferenceStore.h"

using namespace platform;

namespace {

struct World {
  MemoryPreferenceStore prefs;
  InProcessHostBridge host;
  Engine engine;
  AndroidTool* tool = nullptr;
  int rewards = 0;

  World() {
    Prefs::install(&prefs);
    AndroidTool::setBridge(&host);
    engine.replaceActiveScene("MainMenu3", 0, [](Scene& s) { s.createObject("menu"); });
    tool = &AndroidTool::single();
  }
};

World& world() {
  static World* w = new World;  // lives for the process; never torn down under the fuzzer
  return *w;
}

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "host message fuzz: %s\n", what);
  std::abort();
}

// Written apart from the bridge's parser: the texts that name VideoClick are an optional plus
// sign, any zeros, then 1.
bool namesVideoClick(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  while (i < text.size() && text[i] == '0') ++i;
  return i + 1 == text.size() && text[i] == '1';
}

std::string someName(FuzzedDataProvider& in, const char* known) {
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return known;
    case 1:
      return in.ConsumeRandomLengthString(32);
    default: {
      std::string near = known;  // one letter off: case, a space, a cut
      if (!near.empty()) near[in.ConsumeIntegralInRange<std::size_t>(0, near.size() - 1)] ^= 0x20;
      return near;
    }
  }
}

struct Model {
  bool registered = false;
  std::size_t registrations = 0;  // each asks the host for a video; messages ask for nothing
  int rewards = 0;
  std::optional<std::string> version;
};

void check(World& w, const Model& model) {
  if (w.rewards != model.rewards) fault("a reward ran without a success message naming it");
  auto entries = w.prefs.entries();
  if (model.version) {
    if (entries.size() != 1 || entries[0].key != "VersionNum" ||
        entries[0].kind != PreferenceStore::Kind::Text || entries[0].textValue != *model.version)
      fault("the store holds something other than the last channel sent");
  } else if (!entries.empty()) {
    fault("the store changed without a channel message");
  }
  if (w.host.calls().size() != model.registrations) fault("a message made the game call the host");
  if (&AndroidTool::single() != w.tool) fault("the bridge instance changed");
  if (w.tool->actions.size() != 2 || !w.tool->actions[0].empty() ||
      w.tool->actions[1].empty() == model.registered)
    fault("the reward entries changed");
  if (w.engine.persistentScene().roots().size() != 1 || w.engine.activeScene().roots().size() != 1)
    fault("objects were made or removed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = world();
  // Every input starts from the same state.
  w.prefs.deleteAll();
  w.tool->actions = {{0, {}}, {1, {}}};
  w.rewards = 0;
  w.host.clearCalls();
  w.engine.frame(0.02f);  // nothing is pending from the last input

  FuzzedDataProvider in(data, size);
  Model model;
  std::vector<HostMessage> pending;
  auto frame = [&] {
    for (const HostMessage& m : pending) {
      if (m.object != "AndroidObj") continue;
      if (m.method == "AdSuccessCallBack" && model.registered && namesVideoClick(m.text))
        ++model.rewards;
      if (m.method == "SetVersion") model.version = m.text;
    }
    pending.clear();
    w.engine.frame(0.02f);
    check(w, model);
  };
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0:
        w.tool->CallAdEvent(AndroidToolEnum::VideoClick, [&w] { ++w.rewards; });
        model.registered = true;
        ++model.registrations;
        break;
      case 1:
        frame();
        break;
      default: {
        HostMessage m;
        m.object = someName(in, "AndroidObj");
        m.method =
            in.ConsumeBool() ? someName(in, "AdSuccessCallBack") : someName(in, "SetVersion");
        m.text = in.ConsumeRandomLengthString(64);
        w.host.sendMessage(m.object, m.method, m.text);
        pending.push_back(std::move(m));
      }
    }
  }
  frame();
  return 0;
}
