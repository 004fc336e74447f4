/*
 * Holds the wheel inputs and passes them to a Bullet vehicle. Enabling registers the component
 * with the current world, while disabling or destroying it takes it out if it still has a slot.
 * Each setter stores its value first and forwards it only if the slot already has a raycast
 * vehicle, so inputs may arrive before that exists.
 */
#include "platform/physics/VehicleBody.h"

#include "platform/physics/bullet/WorldState.h"

namespace platform {

using physics_detail::currentState;

VehicleBody::~VehicleBody() {
  // The world may already be gone at teardown, in which case nothing is left to unregister from.
  if (slot_)
    if (auto* world = currentState()) world->removeVehicle(*this);
}

void VehicleBody::onEnable() {
  if (auto* world = currentState()) world->addVehicle(*this);
}

void VehicleBody::onDisable() {
  if (slot_)
    if (auto* world = currentState()) world->removeVehicle(*this);
}

// Growing keeps the values already set and gives new wheels zero. The setters call this first
// because the public wheels list may have changed size since the last input.
void VehicleBody::sizeInputs() {
  engineForce_.resize(wheels.size(), 0.0f);
  brake_.resize(wheels.size(), 0.0f);
  steering_.resize(wheels.size(), 0.0f);
}

void VehicleBody::setEngineForce(float force, int wheel) {
  sizeInputs();
  btRaycastVehicle* v = slot_ ? slot_->raycast.get() : nullptr;
  for (int i = 0; i < wheelCount(); ++i) {
    // An explicit index reaches that wheel even if it is not driven; a negative one selects by the
    // driven flag. An index past the end matches nothing.
    if (wheel >= 0 ? i != wheel : !wheels[static_cast<size_t>(i)].driven) continue;
    engineForce_[static_cast<size_t>(i)] = force;
    if (v) v->applyEngineForce(force, i);
  }
}

void VehicleBody::setBrake(float brake, int wheel) {
  sizeInputs();
  btRaycastVehicle* v = slot_ ? slot_->raycast.get() : nullptr;
  for (int i = 0; i < wheelCount(); ++i) {
    if (wheel >= 0 && i != wheel) continue;
    brake_[static_cast<size_t>(i)] = brake;
    if (v) v->setBrake(brake, i);
  }
}

void VehicleBody::setSteering(float degrees, int wheel) {
  sizeInputs();
  btRaycastVehicle* v = slot_ ? slot_->raycast.get() : nullptr;
  for (int i = 0; i < wheelCount(); ++i) {
    if (wheel >= 0 ? i != wheel : !wheels[static_cast<size_t>(i)].steered) continue;
    steering_[static_cast<size_t>(i)] = degrees;
    // The stored value stays in degrees and only Bullet gets radians: 30 becomes about 0.524.
    if (v) v->setSteeringValue(degrees * math::kDeg2Rad, i);
  }
}

bool VehicleBody::isWheelGrounded(int wheel) const {
  // The index is checked against the slot's own grounded list, whose length may differ from
  // wheels.
  if (!slot_ || !slot_->raycast || wheel < 0 ||
      static_cast<size_t>(wheel) >= slot_->grounded.size())
    return false;
  return slot_->grounded[static_cast<size_t>(wheel)] != 0;
}

float VehicleBody::speedKmh() const {
  return slot_ && slot_->raycast ? slot_->raycast->getCurrentSpeedKmHour() : 0.0f;
}

bool VehicleBody::ready() const { return slot_ && slot_->raycast; }

}  // namespace platform
