#include "app/Dump.h"

#include <fstream>
#include <vector>

#include "app/Json.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

std::string rectJson(const platform::ScreenRect& r) {
  return "[" + json::number(r.x) + ", " + json::number(r.y) + ", " + json::number(r.width) + ", " +
         json::number(r.height) + "]";
}

void collectActive(const platform::GameObject& object, std::vector<std::string>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  out.push_back(object.path());
  for (platform::Transform* child : object.transform().children())
    collectActive(child->gameObject(), out);
}

std::string pathList(const platform::Scene& scene, const char* indent) {
  std::vector<std::string> paths;
  for (const platform::GameObject* root : scene.roots()) collectActive(*root, paths);
  if (paths.empty()) return "[]";
  std::string out = "[\n";
  for (size_t i = 0; i < paths.size(); ++i) {
    out += indent;
    out += "  " + json::quote(paths[i]) + (i + 1 < paths.size() ? ",\n" : "\n");
  }
  return out + indent + "]";
}

}  // namespace

std::string dumpJson(platform::Engine& engine) {
  std::vector<platform::VisibleButton> buttons;
  std::vector<platform::VisibleText> texts;
  platform::UiSystem::collectVisible(&buttons, &texts);
  const platform::InputState& input = engine.input().state();
  platform::SceneManager& scenes = engine.scenes();

  std::string out = "{\n";
  out += "  \"scene\": {\"name\": " + json::quote(engine.activeScene().name()) +
         ", \"position\": " + std::to_string(scenes.currentPosition()) + "},\n";
  out += "  \"frame\": " + std::to_string(platform::Time::frameCount) + ",\n";
  out += "  \"timeScale\": " + json::number(platform::Time::timeScale) + ",\n";
  out += "  \"screen\": {\"width\": " + std::to_string(input.screenWidth) +
         ", \"height\": " + std::to_string(input.screenHeight) + "},\n";

  out += "  \"texts\": [";
  bool first = true;
  for (const platform::VisibleText& t : texts) {
    if (t.text->text().empty()) continue;
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\"path\": " + json::quote(t.text->gameObject().path()) +
           ", \"text\": " + json::quote(t.text->text()) + ", \"rect\": " + rectJson(t.rect) + "}";
  }
  out += first ? "],\n" : "\n  ],\n";

  out += "  \"buttons\": [";
  first = true;
  for (const platform::VisibleButton& b : buttons) {
    if (!b.interactable) continue;
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\"name\": " + json::quote(b.name) +
           ", \"path\": " + json::quote(b.button->gameObject().path()) +
           ", \"rect\": " + rectJson(b.rect) + "}";
  }
  out += first ? "],\n" : "\n  ],\n";

  out += "  \"objects\": " + pathList(engine.activeScene(), "  ") + ",\n";
  out += "  \"keptObjects\": " + pathList(engine.persistentScene(), "  ") + "\n";
  out += "}\n";
  return out;
}

bool writeDump(const std::filesystem::path& path, platform::Engine& engine, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << dumpJson(engine);
  out.close();
  if (!out) {
    error = "cannot write the dump to " + path.string();
    return false;
  }
  return true;
}

std::optional<platform::Vector2> buttonCentre(const std::string& name) {
  std::vector<platform::VisibleButton> buttons;
  platform::UiSystem::collectVisible(&buttons, nullptr);
  for (const platform::VisibleButton& b : buttons) {
    if (!b.interactable || b.name != name) continue;
    // Only a button that would take a press at its centre counts (not one under a panel).
    platform::Vector2 centre = b.rect.center();
    if (platform::UiSystem::buttonAt(centre) == b.button) return centre;
  }
  return std::nullopt;
}

}  // namespace app
