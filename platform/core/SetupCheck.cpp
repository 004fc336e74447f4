/*
 * Walks an object hierarchy depth first, lets every component fill a new SetupCheck, and logs one
 * line for each that recorded something missing. Both reportSetup overloads go through
 * reportObject, whose return values add up to the number of lines written.
 */
#include "platform/core/SetupCheck.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// The component's class as written in the source, for the report.
std::string className(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free below. On failure it returns
  // null, the mangled name is used instead, and freeing null does nothing.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

int reportObject(GameObject& object) {
  int lines = 0;
  for (const auto& component : object.components()) {
    // A new check per component, so one component's missing fields never show up in another's
    // line.
    SetupCheck check;
    component->checkSetup(check);
    if (check.missing().empty()) continue;
    std::string line = "set-up: " + object.path() + ": " + className(*component) + " is missing ";
    for (std::size_t i = 0; i < check.missing().size(); ++i)
      line += (i ? ", " : "") + check.missing()[i];
    Log::line(line);
    ++lines;
  }
  for (Transform* child : object.transform().children()) lines += reportObject(child->gameObject());
  return lines;
}

}  // namespace

void SetupCheck::require(bool present, std::string_view field) {
  if (!present) missing_.emplace_back(field);
}

int reportSetup(GameObject& root) { return reportObject(root); }

int reportSetup(const Scene& scene) {
  int lines = 0;
  for (GameObject* root : scene.roots()) lines += reportObject(*root);
  return lines;
}

}  // namespace platform
