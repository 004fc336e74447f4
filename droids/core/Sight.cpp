/*
 * Stateless cone tests on a bounding box. Each public test first rejects on the distance from eye
 * to box centre, then compares angles from the eye's forward direction; the overloads taking a
 * transform read its position and forward and pass them on. No ray is cast, so a box behind a wall
 * can still pass.
 */
#include "droids/core/Sight.h"

#include "platform/core/Transform.h"

namespace math = platform::math;
using platform::Vector3;

namespace {
// Compares squares to spare a square root; both limits are inclusive.
bool inRange(const Vector3& toCentre, float nearDistance, float farDistance) {
  const float squared = math::sqrMagnitude(toCentre);
  return squared <= farDistance * farDistance && squared >= nearDistance * nearDistance;
}

// The angle must be strictly under half the opening: an FOV of 110 admits up to, but not
// including, 55 degrees.
bool inCone(const Vector3& eyePosition, const Vector3& eyeForward, const Vector3& point,
            float FOV) {
  return math::angle(eyeForward, point - eyePosition) < FOV * 0.5f;
}
}  // namespace

bool Sight::IsVisible(const platform::Bounds& bounds, const Vector3& eyePosition,
                      const Vector3& eyeForward, float FOV, float nearDistance, float farDistance) {
  if (!inRange(bounds.center - eyePosition, nearDistance, farDistance)) return false;
  const Vector3& c = bounds.center;
  // These points share one vertical line, so a box that reaches into the cone only sideways does
  // not count.
  return inCone(eyePosition, eyeForward, c, FOV) ||
         inCone(eyePosition, eyeForward, Vector3(c.x, c.y + bounds.extents.y, c.z), FOV) ||
         inCone(eyePosition, eyeForward, Vector3(c.x, c.y - bounds.extents.y, c.z), FOV);
}

bool Sight::IsVisibleFull(const platform::Bounds& bounds, const Vector3& eyePosition,
                          const Vector3& eyeForward, float FOV, float nearDistance,
                          float farDistance) {
  if (!inRange(bounds.center - eyePosition, nearDistance, farDistance)) return false;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the index pick the x, y and z side: corner 5, binary 101, gives (1, -1,
    // 1).
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                       (corner & 4) ? 1.0f : -1.0f);
    if (!inCone(eyePosition, eyeForward, bounds.center + sign * bounds.extents, FOV)) return false;
  }
  return true;
}

bool Sight::IsVisible(const platform::Bounds& bounds, const platform::Transform& eye, float FOV,
                      float nearDistance, float farDistance) {
  return IsVisible(bounds, eye.position(), eye.forward(), FOV, nearDistance, farDistance);
}

bool Sight::IsVisibleFull(const platform::Bounds& bounds, const platform::Transform& eye, float FOV,
                          float nearDistance, float farDistance) {
  return IsVisibleFull(bounds, eye.position(), eye.forward(), FOV, nearDistance, farDistance);
}
