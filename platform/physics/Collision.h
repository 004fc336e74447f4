#pragma once
// What a contact callback receives: the other volume, its object and body, where the two touch
// and how fast they met. Contact data is copied out of the physics step, so a callback may
// remove or disable anything it likes.
#include <array>
#include <span>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0};      // in the world, midway between the two surfaces
  Vector3 normal{0};     // points from the other volume toward the receiver
  float separation = 0;  // negative while the volumes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int kMaxContacts = 4;  // one contact patch keeps at most four points

  Collider* collider = nullptr;      // the other volume
  GameObject* gameObject = nullptr;  // the other volume's object
  Rigidbody* rigidbody = nullptr;    // the other volume's body, or none for static scenery
  Transform* transform = nullptr;    // the other body's transform, else the other volume's
  Vector3 relativeVelocity{0};       // receiver's velocity minus the other's, before the step
  std::array<ContactPoint, kMaxContacts> contactBuffer{};
  int contactCount = 0;  // zero on exit

  std::span<const ContactPoint> contacts() const {
    return {contactBuffer.data(), static_cast<std::size_t>(contactCount)};
  }
  const ContactPoint& getContact(int index) const {
    return contactBuffer[static_cast<std::size_t>(index)];
  }
};

}  // namespace platform
