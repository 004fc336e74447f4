#pragma once
// A small world for droid tests: flat ground, a player tagged "Player" (a kinematic box, or a
// floating dynamic one whose velocity a test sets) and droids built as the game builds them:
// body with motor and weapon stand-ins, AI object with its detection zone, the two behaviours,
// the activator with its zone (built off, so the AI's first step turns it on) and the sight.
#include <memory>
#include <string>

#include "droids/IMovementMotor.h"
#include "droids/IWeapon.h"
#include "droids/core/AIBehaviour.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "tests/platform/runtime/RuntimeFixture.h"

class AI;
class AIActivator;
class AISight;
namespace platform {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace platform

namespace droid_test {

// Records what the behaviours want; it moves nothing.
class StubMotor : public platform::Component, public IMovementMotor {
 public:
  platform::Vector3 movementDirection() const override { return direction; }
  void setMovementDirection(const platform::Vector3& d) override {
    direction = d;
    ++writes;
  }
  platform::Vector3 movementTarget() const override { return target; }
  void setMovementTarget(const platform::Vector3& t) override {
    target = t;
    ++writes;
  }
  platform::Vector3 facingDirection() const override { return facing; }
  void setFacingDirection(const platform::Vector3& f) override {
    facing = f;
    ++writes;
  }

  platform::Vector3 direction{0}, target{7, 7, 7}, facing{0};
  int writes = 0;
};

// A weapon whose range test answers what the test says, counting its calls.
class StubWeapon : public platform::Component, public IWeapon {
 public:
  platform::GameObject& weaponObject() const override { return gameObject(); }
  platform::Transform& weaponPose() const override { return transform(); }
  float fov() const override { return 180; }
  float rangeMin() const override { return 0; }
  float rangeMax() const override { return 1000; }
  bool CanFire() const override { return true; }
  bool IsInRange(const platform::Transform&) override { return inRange; }
  void Fire() override { ++fired; }
  void Seek(const platform::Transform&) override { ++sought; }

  bool inRange = true;
  int fired = 0;
  int sought = 0;
};

// The power machine every droid carries: "active" powers up over `powerUp` seconds.
std::shared_ptr<platform::AnimatorController> powerController(float powerUp);

struct DroidOptions {
  platform::Vector3 position{0, 1, 0};
  float yaw = 0;  // degrees; 0 faces +z
  float scale = 1;
  float activeRadius = 35;
  float detectionRadius = 20;
  float powerUp = 0;  // seconds
  bool agent = false;
};

struct Droid {
  platform::GameObject* body = nullptr;
  platform::GameObject* aiObject = nullptr;
  platform::GameObject* activatorObject = nullptr;
  AI* ai = nullptr;
  AISight* sight = nullptr;
  AIActivator* activator = nullptr;
  platform::Animator* animator = nullptr;
  StubMotor* motor = nullptr;
  StubWeapon* weapon = nullptr;
  platform::NavMeshAgent* agent = nullptr;
  AIBehaviour* attack = nullptr;
  AIBehaviour* rest = nullptr;
};

class DroidWorld : public platform::test::RuntimeFixture {
 public:
  // Ground whose top is y = 0.
  static void ground(platform::Scene& s);
  // The player: a 1 x 2 x 1 box whose centre is its pivot. Kinematic, or a dynamic body without
  // gravity (its velocity set by the test).
  static platform::GameObject* player(platform::Scene& s, const platform::Vector3& position,
                                      bool dynamic = false, const std::string& name = "Player");

  // A droid with `Attack` and `Rest` as its two behaviours.
  template <class Attack, class Rest>
  static Droid droid(platform::Scene& s, const DroidOptions& options = {}) {
    Droid d = droidBody(s, options);
    d.attack = behaviour<Attack>(d, "attack");
    d.rest = behaviour<Rest>(d, "rest");
    link(d);
    return d;
  }

 private:
  static Droid droidBody(platform::Scene& s, const DroidOptions& options);
  template <class B>
  static B* behaviour(Droid& d, const std::string& name) {
    platform::GameObject* o = d.body->scene().createObject(name, &d.body->transform());
    return o->addComponent<B>();
  }
  static void link(Droid& d);
};

// A behaviour that does nothing, for droids whose tests look at the core only.
class IdleBehaviour : public AIBehaviour {};

}  // namespace droid_test
