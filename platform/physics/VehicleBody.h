#pragma once
// A wheeled vehicle on the Rigidbody of its own object (the chassis): each wheel is a suspension
// ray cast down from a named child object, pushing the chassis up and driving it with engine
// force, brakes and steering. The wheel objects are turned and spun to match every step; they
// should carry no collision volume. The car-physics package drives it through the inputs below.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

namespace physics_detail {
struct VehicleSlot;
struct WorldState;
}  // namespace physics_detail

class VehicleBody : public Component {
 public:
  struct Wheel {
    std::string objectName;  // a descendant of the chassis object, found by name
    bool steered = false;
    bool driven = true;
    float radius = 0.4f;
    float suspensionRestLength = 0.3f;
  };

  // Scene-set before the vehicle is first enabled.
  std::vector<Wheel> wheels;
  float suspensionStiffness = 20.0f;
  float suspensionCompression = 2.3f;  // damping while the spring compresses
  float suspensionDamping = 4.4f;      // damping while it extends
  float frictionSlip = 10.5f;
  float rollInfluence = 0.1f;  // below 1 keeps the chassis from rolling over in turns
  float maxSuspensionForce = 6000.0f;

  ~VehicleBody() override;

  // Inputs; wheel -1 means every driven (engine), every (brake) or every steered (steering) wheel.
  void setEngineForce(float force, int wheel = -1);
  void setBrake(float brake, int wheel = -1);
  void setSteering(float degrees, int wheel = -1);  // positive turns right

  int wheelCount() const { return static_cast<int>(wheels.size()); }
  bool isWheelGrounded(int wheel) const;
  float speedKmh() const;  // along the chassis' forward axis, negative in reverse
  bool ready() const;      // wheels are found and the chassis body is in the world

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct physics_detail::WorldState;
  std::vector<float> engineForce_, brake_, steering_;  // per wheel, kept across rebuilds
  void sizeInputs();
  physics_detail::VehicleSlot* slot_ = nullptr;
};

}  // namespace platform
