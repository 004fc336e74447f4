#pragma once
// Whether a box lies in a view cone: its centre within the near and far limits, and its centre,
// top centre or bottom centre within half the opening angle of the eye's forward direction.
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

class Sight {
 public:
  static bool IsVisible(const platform::Bounds& bounds, const platform::Transform& eye, float FOV,
                        float nearDistance, float farDistance);
  // Same limits, but every corner of the box must lie in the cone.
  static bool IsVisibleFull(const platform::Bounds& bounds, const platform::Transform& eye,
                            float FOV, float nearDistance, float farDistance);

  // The same tests from an eye given as a position and a forward direction.
  static bool IsVisible(const platform::Bounds& bounds, const platform::Vector3& eyePosition,
                        const platform::Vector3& eyeForward, float FOV, float nearDistance,
                        float farDistance);
  static bool IsVisibleFull(const platform::Bounds& bounds, const platform::Vector3& eyePosition,
                            const platform::Vector3& eyeForward, float FOV, float nearDistance,
                            float farDistance);
};
