#include "mission/RocketColisionChecker.h"

#include <string_view>
#include <vector>

#include "mission/RoboTransformControler_KP.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "state/SceneRefs.h"

namespace {

constexpr float kRefreshDelay = 6;  // seconds from a kill to its own refresh
constexpr float kPartLifetime = 3;  // seconds a wreck part flies before it goes
constexpr float kPartLift = 20;     // upward impulse on every wreck part
constexpr float kPartSpread = 10;   // sideways impulse bound on each horizontal axis
constexpr std::string_view kTrafficCar = "TrafficCar";

// Every active transform of the hierarchy under `t`, itself first, then its parts depth first.
void listActive(platform::Transform& t, std::vector<platform::Transform*>& out) {
  if (!t.gameObject().activeInHierarchy()) return;
  out.push_back(&t);
  for (platform::Transform* child : t.children()) listActive(*child, out);
}

}  // namespace

const platform::Template* RocketColisionChecker::wreckFor(std::string_view tag) const {
  if (tag == "Enemy") return &dummyCar;
  if (tag == "tank") return &dummydroid;
  if (tag == "tank1") return &robotDummy;
  if (tag == "tank2") return &tankDummy;
  // The mech is wrecked into its own model rather than the humanoid's.
  if (tag == "tank3") return &mechroboDummy;
  return nullptr;
}

void RocketColisionChecker::show_damgaecar(platform::GameObject* colinfo) {
  if (!colinfo || colinfo->destroyed()) return;  // already reported and on its way out
  const std::string& tag = colinfo->tag();
  if (tag == kTrafficCar) {
    wreckTrafficCar(*colinfo, "3");
    return;
  }
  const platform::Template* wreck = wreckFor(tag);
  if (!wreck) return;

  const platform::Vector3 position = colinfo->transform().position();
  const platform::Quaternion rotation = colinfo->transform().rotation();
  ++RoboTransformControler_KP::carshitcount;
  explode(position);
  colinfo->setActive(false);
  platform::Log::line(tag == "Enemy" ? "2" : "dets");
  colinfo->destroy();
  wreckBurst(*wreck, position, rotation);

  // The counter is only shown and checked by a refresh; without one of its own, a kill that
  // meets the target would wait for the next shot, and a player who stops shooting would lose a
  // level already won to the countdown.
  if (auto* controller = state::componentOnTagged<RoboTransformControler_KP>("controls")) {
    controller->Invoke(&RoboTransformControler_KP::updatecarhittext, kRefreshDelay);
  }
}

void RocketColisionChecker::onCollisionEnter(const platform::Collision& collision) {
  platform::GameObject* other = collision.gameObject;
  if (!other || other->destroyed() || !other->compareTag(kTrafficCar)) return;
  wreckTrafficCar(*other, "1");
}

void RocketColisionChecker::wreckTrafficCar(platform::GameObject& car, std::string_view line) {
  const platform::Vector3 position = car.transform().position();
  const platform::Quaternion rotation = car.transform().rotation();
  explode(position);
  platform::Log::line(line);
  car.setActive(false);
  wreckBurst(dummyCar, position, rotation);
}

void RocketColisionChecker::explode(const platform::Vector3& position) const {
  if (!bulletCarExplosion.valid()) return;
  platform::instantiate(bulletCarExplosion, position, platform::math::identity());
}

void RocketColisionChecker::wreckBurst(const platform::Template& wreck,
                                       const platform::Vector3& position,
                                       const platform::Quaternion& rotation) {
  if (!wreck.valid()) return;
  platform::GameObject* copy = platform::instantiate(wreck, position, rotation);
  if (!copy) return;

  // Listed before any is detached: a detached part would otherwise drop out of the walk.
  parts_.clear();
  listActive(copy->transform(), parts_);
  for (platform::Transform* part : parts_) {
    part->setParent(nullptr, true);
    platform::GameObject& object = part->gameObject();
    auto* body = object.getComponent<platform::Rigidbody>();
    if (!body) body = object.addComponent<platform::Rigidbody>();
    const float x = platform::Random::range(-kPartSpread, kPartSpread);
    const float z = platform::Random::range(-kPartSpread, kPartSpread);
    body->addForce(platform::Vector3(x, kPartLift, z), platform::ForceMode::Impulse);
    object.destroy(kPartLifetime);
  }
  parts_.clear();
}
