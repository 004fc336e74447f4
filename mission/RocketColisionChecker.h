#pragma once
// The kill work. On the controller object (tagged "controls") it offers show_damgaecar, which
// the damage managers call once per death: a counted tag adds one to the kill counter, and the
// dead object gives way to an explosion and a wreck whose parts fly apart and go after three
// seconds. On a rocket it wrecks any traffic car the rocket touches (never counted).
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {
struct Collision;
class GameObject;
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

  void onCollisionEnter(const platform::Collision& collision) override;
};
