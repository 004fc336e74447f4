#include "platform/runtime/Runtime.h"

#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// Agents look for their ground from this far above where they are, so a kerb or a slope just
// above them still counts; a roof higher up does not.
constexpr float kGroundProbeAbove = 2.0f;

// The ground under an agent: the nearest solid scenery below the probe. Bodies (a car passing
// over) and the volumes of agents (the agent's own, which would lift it by its height every
// step) are not ground. Where nothing is hit the ground stays flat at 0.
float physicsGroundHeight(const Vector3& position) {
  static std::vector<RaycastHit> hits;  // one thread runs the frame; reused, so no allocation
  const Vector3 origin = position + Vector3(0, kGroundProbeAbove, 0);
  Physics::raycastAll(origin, Vector3(0, -1, 0), hits, Physics::kInfinity,
                      Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
  for (const RaycastHit& hit : hits)
    if (!hit.rigidbody() && !hit.collider->gameObject().getComponentInParent<NavMeshAgent>())
      return hit.point.y;
  return 0.0f;
}

}  // namespace

Runtime::Runtime() : engine_(std::make_unique<Engine>()) {
  SceneManager::install(&scenes_);
  InputQueue::install(&input_);
  Engine& engine = *engine_;
  engine.addSystem(&sources_);
  engine.addSystem(&ui_, UiSystem::kPriority);
  AnimationSystem::instance().join(engine);
  AudioSystem::instance().join(engine);
  NavigationSystem::instance().join(engine);
  physics_ = std::make_unique<PhysicsWorld>(engine);
  NavMeshAgent::setGroundHeight(physicsGroundHeight);
}

Runtime::~Runtime() {
  engine_.reset();
  physics_.reset();
  NavMeshAgent::setGroundHeight({});
  if (InputQueue::installed() == &input_) InputQueue::install(nullptr);
  if (SceneManager::installed() == &scenes_) SceneManager::install(nullptr);
}

}  // namespace platform
