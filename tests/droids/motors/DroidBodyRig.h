#pragma once
// A droid body small enough to show one behaviour: a 1-unit box body with a physics body, the
// droid's animation state machine ("Inactive" -> "Active" on "active", with the movement and
// hurt parameters), and its AI on a child. Floating (no gravity) unless asked otherwise.
#include <memory>
#include <string>

#include "droids/core/AI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/runtime/RuntimeFixture.h"

namespace droids_test {

inline std::shared_ptr<platform::AnimatorController> droidMachine() {
  using Type = platform::AnimatorController::ParameterType;
  auto machine = std::make_shared<platform::AnimatorController>();
  machine->addParameter("active", Type::Bool);
  for (const char* name : {"horizontal", "vertical", "turn", "damageDirX", "damageDirY"})
    machine->addParameter(name, Type::Float);
  machine->addParameter("land", Type::Trigger);
  machine->addParameter("damage", Type::Trigger);
  const int off = machine->addState("Inactive");
  const int on = machine->addState("Active");
  machine->addTransition(off, on).when("active", platform::AnimatorController::ConditionMode::If);
  return machine;
}

struct DroidBody {
  platform::GameObject* object = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::Animator* animator = nullptr;
  AI* ai = nullptr;

  // Skips the power-up: the droid is ready at once.
  void powerUp() const { animator->play("Base Layer.Active"); }
};

inline DroidBody droidBody(platform::Scene& s, std::string name, const platform::Vector3& at,
                           bool gravity = false) {
  DroidBody d;
  d.object = platform::test::RuntimeFixture::body(s, std::move(name), at);
  d.body = d.object->getComponent<platform::Rigidbody>();
  d.body->setUseGravity(gravity);
  d.body->setAngularDrag(0);
  d.animator = d.object->addComponent<platform::Animator>(droidMachine());
  platform::GameObject* brain = s.createObject("AI", &d.object->transform());
  d.ai = brain->addComponent<AI>();
  return d;
}

}  // namespace droids_test
