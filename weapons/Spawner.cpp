#include "weapons/Spawner.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SetupCheck.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"

namespace {
constexpr const char* kRefusal = "ObjectSpawn tagged \"Enemy\"";
}  // namespace

void Spawner::start() {
  // The spawner's marker is for whoever lays out the scene; in play it is invisible.
  if (auto* marker = getComponent<platform::Renderer>()) marker->setEnabled(false);
}

void Spawner::update() {
  if (!ObjectSpawn.valid() || refused()) return;
  const auto alive = static_cast<float>(platform::GameObject::countWithTag(kCountedTag));
  if (!(ObjectCount > alive)) return;
  if (platform::Time::time < timeSpawnTemp + TimeSpawn) return;

  const int x = platform::Random::range(-Radiun, Radiun);
  const int z = platform::Random::range(-Radiun, Radiun);
  const platform::Vector3 at =
      transform().position() +
      platform::Vector3(static_cast<float>(x), kHeight, static_cast<float>(z));
  if (!dropIsClear(at)) return;
  platform::GameObject* copy = platform::instantiate(ObjectSpawn, at, platform::math::identity());
  const int s = platform::Random::range(kMinScale, kMaxScale + 1);
  if (copy) copy->transform().setLocalScale(platform::Vector3(static_cast<float>(s)));
  timeSpawnTemp = platform::Time::time;
  // A template that states "Enemy" but builds something else would spawn without end: the
  // first such copy refuses the spawner, with the same line as the set-up check.
  if (copy && !copy->compareTag(kCountedTag)) {
    mislabelled_ = true;
    platform::Log::line("set-up: " + gameObject().path() + ": Spawner is missing " + kRefusal);
  }
}

bool Spawner::dropIsClear(const platform::Vector3& at) {
  if (DropRoom == platform::Vector3(0)) return true;
  // The box stands a step above the ground it would land on: kerbs and lawns pass under it.
  constexpr float kStep = 0.5f;
  const platform::Vector3 centre(at.x, transform().position().y + kStep + DropRoom.y, at.z);
  platform::Physics::overlapBox(centre, DropRoom, platform::math::identity(), nearby_,
                                platform::Physics::AllLayers,
                                platform::QueryTriggerInteraction::Ignore);
  return nearby_.empty();
}

bool Spawner::refused() const {
  return mislabelled_ || (ObjectSpawn.valid() && ObjectSpawn.tag != kCountedTag);
}

void Spawner::checkSetup(platform::SetupCheck& check) const { check.require(!refused(), kRefusal); }
