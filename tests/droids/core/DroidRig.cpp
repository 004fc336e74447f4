/*
 * Builds the scene objects that droid tests run on and wires a droid together in two steps.
 * droidBody creates the body with its components, then the AI and activator children with their
 * trigger spheres, and returns a Droid whose attack and rest are still null. The droid template in
 * the header adds those two behaviours as further children, and link then hands them and the
 * activator to the AI. This happens while the scene is being built, before a frame runs.
 */
#include "tests/droids/core/DroidRig.h"

#include "droids/core/AI.h"
#include "droids/core/AIActivator.h"
#include "droids/core/AIBehaviour.h"
#include "droids/core/AISight.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace droid_test {

using Type = platform::AnimatorController::ParameterType;
using Mode = platform::AnimatorController::ConditionMode;

// One bool drives both ways: setting it starts a transition of powerUp seconds, clearing it drops
// back with a duration of 0. With powerUp = 0.1 the droid needs 0.1 s to become ready but none to
// shut down.
std::shared_ptr<platform::AnimatorController> powerController(float powerUp) {
  auto c = std::make_shared<platform::AnimatorController>();
  c->addParameter("active", Type::Bool);
  const int off = c->addState("Inactive");
  const int on = c->addState("Active");
  c->addTransition(off, on).when("active", Mode::If).duration(powerUp);
  c->addTransition(on, off).when("active", Mode::IfNot).duration(0);
  return c;
}

void DroidWorld::ground(platform::Scene& s) {
  // A centre at -0.5 with a height of 1 puts the top face at y = 0.
  staticBox(s, "ground", {0, -0.5f, 0}, {400, 1, 400});
}

platform::GameObject* DroidWorld::player(platform::Scene& s, const platform::Vector3& position,
                                         bool dynamic, const std::string& name) {
  platform::GameObject* p = object(s, name, position);
  p->setTag("Player");
  p->addComponent<platform::BoxCollider>(platform::Vector3(1, 2, 1));
  auto* body = p->addComponent<platform::Rigidbody>();
  body->setUseGravity(false);
  body->setKinematic(!dynamic);
  return p;
}

Droid DroidWorld::droidBody(platform::Scene& s, const DroidOptions& options) {
  Droid d;
  d.body = object(s, "droid", options.position);
  d.body->transform().setEulerAngles({0, options.yaw, 0});
  d.body->transform().setLocalScale(platform::Vector3(options.scale));
  d.body->addComponent<platform::BoxCollider>(platform::Vector3(1));
  auto* rigid = d.body->addComponent<platform::Rigidbody>();
  // Kinematic, so gravity and contacts leave the droid where the options put it.
  rigid->setKinematic(true);
  d.animator = d.body->addComponent<platform::Animator>(powerController(options.powerUp));
  d.motor = d.body->addComponent<StubMotor>();
  d.weapon = d.body->addComponent<StubWeapon>();
  d.sight = d.body->addComponent<AISight>();
  if (options.agent) d.agent = d.body->addComponent<platform::NavMeshAgent>();

  d.aiObject = s.createObject("ai", &d.body->transform());
  d.aiObject->setLayer(platform::Physics::IgnoreRaycastLayer);
  auto* detection = d.aiObject->addComponent<platform::SphereCollider>(options.detectionRadius);
  detection->setTrigger(true);
  d.ai = d.aiObject->addComponent<AI>();

  d.activatorObject = s.createObject("activator", &d.body->transform());
  d.activatorObject->setLayer(platform::Physics::IgnoreRaycastLayer);
  auto* zone = d.activatorObject->addComponent<platform::SphereCollider>(options.activeRadius);
  zone->setTrigger(true);
  d.activator = d.activatorObject->addComponent<AIActivator>();
  d.activatorObject->setActive(false);
  return d;
}

// Copies the pointers as they are now, so attack and rest must be set before this call or the AI
// gets nulls.
void DroidWorld::link(Droid& d) {
  d.ai->behaviourOnSpotted = d.attack;
  d.ai->behaviourOnLostTrack = d.rest;
  d.ai->activator = d.activator;
}

}  // namespace droid_test
