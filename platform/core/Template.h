#pragma once
// Templates are factories: a name and a builder that makes a fresh hierarchy. Creating a copy at
// a pose runs the builder; the copy's hooks run once the whole hierarchy exists. Play never
// changes a template.
#include <functional>
#include <string>
#include <utility>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Scene;
class Transform;

struct Template {
  using Builder = std::function<GameObject*(Scene& scene)>;

  Template() = default;
  Template(std::string name, Builder build, std::string tag = {})
      : name(std::move(name)), build(std::move(build)), tag(std::move(tag)) {}

  std::string name;
  // Builds the hierarchy in `scene` and returns its root (created with scene.createObject).
  Builder build;
  // The tag of the root the builder makes, as content declares it (empty: not declared), so
  // that set-up checks can judge a template without building a copy.
  std::string tag;

  bool valid() const { return static_cast<bool>(build); }
};

// Copies `source` at a world pose, under `parent` if given, in the current scene (or the
// parent's). Returns the copy's root; nullptr for an empty template.
GameObject* instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const Template& source, Transform* parent = nullptr);

}  // namespace platform
