#pragma once
// What every pass of one frame shares: the main camera's matrices and frustum, the light and the
// fog, worked out once at the start of the frame.
#include <array>
#include <cmath>

#include "platform/core/Math.h"

namespace app {

struct PointLightView {
  platform::Vector3 position{0};
  float range = 1;
  platform::Vector3 color{0};  // colour times intensity
};

struct FrameView {
  int width = 1, height = 1;
  platform::Matrix4 view{1.0f};
  platform::Matrix4 projection{1.0f};
  platform::Matrix4 viewProjection{1.0f};
  platform::Vector3 cameraPosition{0};
  platform::Vector3 cameraRight{1, 0, 0};
  platform::Vector3 cameraUp{0, 1, 0};
  platform::Vector3 cameraForward{0, 0, 1};
  std::array<platform::Vector4, 6> frustum{};  // planes (normal, distance), inside is positive
  float pixelsPerUnit = 1;  // screen pixels covered by one metre at one metre ahead  // planes (normal, distance), inside is positive

  platform::Vector3 sunDirection{0, -1, 0};  // the way the light travels
  platform::Vector3 sunColor{0};
  platform::Vector3 ambientSky{0};
  platform::Vector3 ambientGround{0};
  std::array<PointLightView, 4> points{};
  int pointCount = 0;
  platform::Vector3 fogColor{0};
  float fogStart = 1e9f;
  float fogScale = 0;  // 1 / (end - start); 0 with the fog off

  // Whether a world box is at least partly inside the view.
  bool visible(const platform::Vector3& center, const platform::Vector3& extents) const {
    for (const platform::Vector4& p : frustum) {
      const float d = p.x * center.x + p.y * center.y + p.z * center.z + p.w;
      const float r = std::abs(p.x) * extents.x + std::abs(p.y) * extents.y + std::abs(p.z) * extents.z;
      if (d + r < 0) return false;
    }
    return true;
  }

  // Whether a box so far away that it covers less than a pixel: not worth drawing.
  bool tooSmall(const platform::Vector3& center, const platform::Vector3& extents) const {
    const float depth = glm::dot(center - cameraPosition, cameraForward);
    const float radius = glm::length(extents);
    return depth > radius && radius * pixelsPerUnit < 0.75f * depth;
  }
};

}  // namespace app
