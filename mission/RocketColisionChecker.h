#pragma once
// The kill work. On the controller object (tagged "controls") it offers show_damgaecar, which
// the damage managers call once per death: a counted tag adds one to the kill counter, and the
// dead object gives way to an explosion and a wreck whose parts fly apart and go after three
// seconds. On a rocket it wrecks any traffic car the rocket touches (never counted).
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace platform {
struct Collision;
class GameObject;
class Transform;
}  // namespace platform

class RocketColisionChecker : public platform::Component {
 public:
  // Scene-set templates, copied and never changed.
  platform::Template bulletCarExplosion;  // every kill and every wrecked traffic car
  platform::Template dummyCar;            // wreck of an enemy car and of a traffic car
  platform::Template dummydroid;          // wreck for "tank"
  platform::Template robotDummy;          // wreck for "tank1"
  platform::Template tankDummy;           // wreck for "tank2"
  platform::Template mechroboDummy;       // wreck for "tank3"

  // A death report from a damage manager, with the dead object.
  void show_damgaecar(platform::GameObject* colinfo);

  // A rocket's contact with a traffic car wrecks the car; the rocket flies on.
  void onCollisionEnter(const platform::Collision& collision) override;

 private:
  const platform::Template* wreckFor(std::string_view tag) const;  // null: not counted
  void wreckTrafficCar(platform::GameObject& car, std::string_view line);
  void explode(const platform::Vector3& position) const;
  // A copy of `wreck` at the pose whose parts fly apart and go after three seconds.
  void wreckBurst(const platform::Template& wreck, const platform::Vector3& position,
                  const platform::Quaternion& rotation);

  std::vector<platform::Transform*> parts_;  // reused by every burst
};
