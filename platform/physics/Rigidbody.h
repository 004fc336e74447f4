#pragma once
// A physics body: it moves its object (and the volumes on the object and below it) by forces,
// gravity and contacts. A kinematic body is moved only by game code writing its pose and pushes
// dynamic bodies out of its way. Angular velocities are in radians per second; positive about
// world up turns clockwise seen from above. The body's centre of mass is its object's origin.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

namespace physics_detail {
struct BodySlot;
struct WorldState;
}  // namespace physics_detail

enum class ForceMode {
  Force,           // continuous, mass-dependent: applied over the next step
  Acceleration,    // continuous, mass-independent: applied over the next step
  Impulse,         // instant, mass-dependent: velocity changes at once by value / mass
  VelocityChange,  // instant, mass-independent: velocity changes at once by value
};

class Rigidbody : public Component {
 public:
  // Freezing motion along or about world axes.
  enum Constraint : uint32_t {
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  };

  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);

  Vector3 velocity() const;
  void setVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vector3& radiansPerSecond);
  Vector3 getPointVelocity(const Vector3& worldPoint) const;

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);

  // Drag takes away drag × dt of the velocity each step (0 = none).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  // Continuous collision detection: a body moving more than about half its own size in one step
  // is swept so that it cannot pass through thin things (rockets). On by default; it costs
  // nothing for slow bodies.
  bool continuousCollision() const { return continuous_; }
  void setContinuousCollision(bool on);

  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t constraints);

  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // own axes
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);

  // A blast at `position`: the push falls off linearly from full at the blast to nothing at
  // `radius` (measured to the closest point of the body's volumes; radius 0 = no falloff), points
  // from the blast toward the body, and is tilted upward by computing its direction from a point
  // `upwardsModifier` below the blast.
  void addExplosionForce(float force, const Vector3& position, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  // The body's pose as the physics world holds it.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 worldCenterOfMass() const { return position(); }

  bool isSleeping() const;
  void sleep();
  void wakeUp();
  // A body that may not sleep stays awake at rest (asked to sleep, it refuses): for bodies whose
  // rest must not freeze them, at the price of being simulated every step. On by default.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool allowed);

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct physics_detail::WorldState;
  void applyForce(const Vector3& force, ForceMode mode);
  void applyTorque(const Vector3& torque, ForceMode mode);

  float mass_ = 1;
  Vector3 velocity_{0};  // kept while the body is out of the world
  Vector3 angularVelocity_{0};
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = true;
  bool sleepingAllowed_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  uint32_t constraints_ = 0;
  physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace platform
