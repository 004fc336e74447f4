/*
 * Describes the running game as a JSON text assembled by hand and can write it to a file.
 * dumpJson() asks the UI system once for the visible buttons and texts, then builds the sections
 * in a fixed order, with helpers for the joysticks, the player and the object paths. The helpers
 * return complete JSON values without a trailing comma; the caller adds the separators.
 */
#include "app/Dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/Json.h"
#include "mission/RoboTransformControler_KP.h"
#include "packages/joystick/JoystickMover.h"
#include "packages/joystick/OnScreenJoystick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/SmoothFollow.h"
#include "weapons/PlayerHealth.h"

namespace app {
namespace {

// The order is x, y, width, height, as the format in the header promises.
std::string rectJson(const platform::ScreenRect& r) {
  return "[" + json::number(r.x) + ", " + json::number(r.y) + ", " + json::number(r.width) + ", " +
         json::number(r.height) + "]";
}

// Walks depth first and adds the object before its children, so parents come first. Stopping at an
// inactive object skips its whole subtree, which can't be active in the hierarchy either; the
// children of a destroyed object are left out with it.
void collectActive(const platform::GameObject& object, std::vector<std::string>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  out.push_back(object.path());
  for (platform::Transform* child : object.transform().children())
    collectActive(child->gameObject(), out);
}

// The indent is that of the line holding the closing bracket, and entries get two spaces more:
// with an indent of two, paths start at column four. No paths gives a plain [].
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

std::string vectorJson(const platform::Vector3& v) {
  return "[" + json::number(v.x) + ", " + json::number(v.y) + ", " + json::number(v.z) + "]";
}

// The player's current form, where it is and how high (the city's ground is at 0), its health
// bar's reading, and what the follow camera looks at; null outside a level.
std::string playerJson() {
  // The controller on the object tagged "controls" decides whether there is a player to describe:
  // without the object or the component the whole value is null. A missing form or camera target
  // only makes its own field null.
  platform::GameObject* controls = platform::GameObject::findWithTag("controls");
  const auto* controller = controls ? controls->getComponent<RoboTransformControler_KP>() : nullptr;
  if (!controller) return "null";
  const platform::GameObject* form = controller->current_obj;
  platform::GameObject* camera = platform::GameObject::findWithTag("MainCamera");
  const auto* follow = camera ? camera->getComponent<player::SmoothFollow>() : nullptr;
  const platform::GameObject* target = follow ? follow->target.get() : nullptr;
  std::string out = "{\"form\": " + (form ? json::quote(form->name()) : std::string("null"));
  if (form) {
    const platform::Vector3 at = form->transform().position();
    // The height repeats the y of the position: a form at (3, 12, 5) gives a height of 12.
    out += ", \"position\": " + vectorJson(at) + ", \"height\": " + json::number(at.y);
    // What the health bar shows, out of 100.
    if (const auto* health = form->getComponent<PlayerHealth>())
      out += ", \"health\": " + json::number(health->currentHealth);
  }
  // The flying flag is a static member of the controller class, so it is read without the instance
  // and written even when there is no current form.
  out += ", \"flying\": " + std::string(RoboTransformControler_KP::flymode ? "true" : "false");
  out += ", \"cameraTarget\": " + (target ? json::quote(target->name()) : std::string("null"));
  return out + "}";
}

// The on-screen joysticks among the visible buttons: each one's name and, for one that moves
// the current form, the effect, axis and speed of its vertical axis.
std::string joysticksJson(const std::vector<platform::VisibleButton>& buttons) {
  using Mover = packages::JoystickMover;
  // The flag first picks the separator before each entry and also the closing bracket, so that an
  // empty list ends as [] on one line. It is cleared only after the filter, so skipped buttons
  // leave no stray comma.
  std::string out = "[";
  bool first = true;
  for (const platform::VisibleButton& b : buttons) {
    const platform::GameObject& object = b.button->gameObject();
    if (!object.getComponent<packages::OnScreenJoystick>()) continue;
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\"name\": " + json::quote(b.name);
    if (const auto* mover = object.getComponent<Mover>()) {
      // Only two names can be written: whatever isn't OwnFrame is reported as World, and below,
      // whatever isn't Z as Y. A further enum value would need its own name here.
      const bool own = mover->verticalEffect == Mover::VerticalEffect::OwnFrame;
      out += std::string(", \"verticalEffect\": ") + (own ? "\"OwnFrame\"" : "\"World\"");
      out += std::string(", \"verticalAxis\": ") +
             (mover->verticalAxis == Mover::VerticalAxis::Z ? "\"Z\"" : "\"Y\"");
      out += ", \"verticalSpeed\": " + json::number(mover->verticalSpeed);
    }
    out += "}";
  }
  return out + (first ? "]" : "\n  ]");
}

}  // namespace

std::string dumpJson(platform::Runtime& runtime) {
  platform::Engine& engine = runtime.engine();
  std::vector<platform::VisibleButton> buttons;
  std::vector<platform::VisibleText> texts;
  // Both lists come from one call, so the texts, buttons and joysticks sections describe the same
  // moment.
  platform::UiSystem::collectVisible(&buttons, &texts);
  const platform::InputState& input = runtime.input().state();
  platform::SceneManager& scenes = runtime.scenes();

  std::string out = "{\n";
  out += "  \"scene\": {\"name\": " + json::quote(engine.activeScene().name()) +
         ", \"position\": " + std::to_string(scenes.currentPosition()) + "},\n";
  out += "  \"frame\": " + std::to_string(platform::Time::frameCount) + ",\n";
  out += "  \"time\": " + json::number(platform::Time::time) + ",\n";
  out += "  \"timeScale\": " + json::number(platform::Time::timeScale) + ",\n";
  out += "  \"screen\": {\"width\": " + std::to_string(input.screenWidth) +
         ", \"height\": " + std::to_string(input.screenHeight) + "},\n";
  out += "  \"physics\": {\"bodies\": " + std::to_string(runtime.physics().bodyCount()) +
         ", \"colliders\": " + std::to_string(runtime.physics().colliderCount()) + "},\n";

  out += "  \"texts\": [";
  bool first = true;
  for (const platform::VisibleText& t : texts) {
    // Texts with nothing to show are skipped before the separator is written, which keeps the
    // commas right.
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
    // This filter applies only to the buttons section. The joysticks section below gets the whole
    // list, so a joystick on a visible button that isn't interactable is still reported there.
    if (!b.interactable) continue;
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\"name\": " + json::quote(b.name) +
           ", \"path\": " + json::quote(b.button->gameObject().path()) +
           ", \"rect\": " + rectJson(b.rect) + "}";
  }
  out += first ? "],\n" : "\n  ],\n";

  out += "  \"joysticks\": " + joysticksJson(buttons) + ",\n";
  out += "  \"player\": " + playerJson() + ",\n";
  out += "  \"objects\": " + pathList(engine.activeScene(), "  ") + ",\n";
  // The last member takes no comma, since JSON allows none before the closing brace.
  out += "  \"keptObjects\": " + pathList(engine.persistentScene(), "  ") + "\n";
  out += "}\n";
  return out;
}

// The file is replaced, not appended to, and binary mode keeps the line ends as \n on every
// platform.
bool writeDump(const std::filesystem::path& path, platform::Runtime& runtime, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << dumpJson(runtime);
  // Closing flushes the buffer, so it must come before the check. The stream keeps its failure
  // state, so this one test covers a failed open, write or flush.
  out.close();
  if (!out) {
    error = "cannot write the dump to " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The result is empty when the UI system finds no point to press for that name, so callers must
// check it before use.
std::optional<platform::Vector2> buttonCentre(const std::string& name) {
  return platform::UiSystem::pressPoint(name);
}

}  // namespace app
