#pragma once
// A scene run through the runtime, with every service the game has (user interface, animation,
// audio, navigation, physics): build the scene, run frames, look at what moved. Game rigs and
// tests that need physics in play start from here.
//
//   platform::test::RuntimeFixture world;
//   world.build([&](platform::Scene& s) { world.staticBox(s, "ground", {0, -0.5f, 0}, {50, 1, 50});
//   }); world.frames(50);
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace platform::test {

class RuntimeFixture {
 public:
  static constexpr float kDt = 0.02f;  // one fixed step per frame

  Runtime runtime;
  Engine& engine = runtime.engine();

  // Replaces the active scene with what `fill` makes; its objects wake at once.
  Scene& build(const std::function<void(Scene&)>& fill, std::string name = "test") {
    return engine.replaceActiveScene(std::move(name), 0, fill);
  }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }

  static GameObject* object(Scene& s, std::string name, const Vector3& position) {
    GameObject* o = s.createObject(std::move(name));
    o->transform().setPosition(position);
    return o;
  }
  // Scenery: a box volume without a body (ground, a kerb, a wall).
  static GameObject* staticBox(Scene& s, std::string name, const Vector3& centre,
                               const Vector3& size) {
    GameObject* o = object(s, std::move(name), centre);
    o->addComponent<BoxCollider>(size);
    return o;
  }
  // A dynamic box under gravity.
  static GameObject* body(Scene& s, std::string name, const Vector3& position,
                          const Vector3& size = Vector3(1)) {
    GameObject* o = object(s, std::move(name), position);
    o->addComponent<BoxCollider>(size);
    o->addComponent<Rigidbody>();
    return o;
  }
};

}  // namespace platform::test
