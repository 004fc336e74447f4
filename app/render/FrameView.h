#pragma once
// What every pass of one frame shares: the main camera's matrices and frustum, the light and the
// fog, worked out once at the start of the frame.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Math.h"

namespace app {

struct PointLightView {
  platform::Vector3 position{0};
  float range = 1;
  platform::Vector3 color{0};  // colour times intensity
};

// The frame's shadow map: an orthographic box along the sun around a focus ahead of the camera.
// Its centre is snapped to whole texels in the light's frame, and its size never changes with
// the view, so the shadows stand still on the ground while the camera moves and turns.
struct ShadowView {
  bool enabled = false;
  platform::Matrix4 lightViewProjection{1.0f};  // world → the map's clip space (casters)
  platform::Matrix4 worldToMap{1.0f};           // world → (u, v, depth), each 0..1 (receivers)
  platform::Vector3 focus{0};
  float radius = 0;  // metres around the focus that receive shadows
  float texel = 0;   // metres per texel
  platform::Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // the light's axes
  float centerX = 0, centerY = 0;      // the box's centre across the light, snapped
  float farZ = 0;                      // along the light: nothing beyond shades a receiver
  float depthBias = 0, slopeBias = 0;  // receivers' bias, in map depth units
  float normalOffset = 0;  // metres receivers read the map off their surface, edge-on to the sun

  // Whether a world box can throw a shadow into the box: across the light it must overlap, and
  // it must not lie wholly beyond the receivers. Casters nearer the sun than the box's near end
  // are flattened onto it, so no near test. Boxes under half a texel across draw nothing.
  bool casts(const platform::Vector3& center, const platform::Vector3& extents) const {
    const platform::Vector3 e = extents;
    const float ex = std::abs(right.x) * e.x + std::abs(right.y) * e.y + std::abs(right.z) * e.z;
    const float ey = std::abs(up.x) * e.x + std::abs(up.y) * e.y + std::abs(up.z) * e.z;
    const float ez =
        std::abs(forward.x) * e.x + std::abs(forward.y) * e.y + std::abs(forward.z) * e.z;
    const float x = glm::dot(right, center) - centerX, y = glm::dot(up, center) - centerY;
    const float z = glm::dot(forward, center);
    return std::abs(x) <= radius + ex && std::abs(y) <= radius + ey && z - ez <= farZ &&
           std::max(ex, ey) >= texel * 0.5f;
  }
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
  float pixelsPerUnit = 1;  // screen pixels covered by one metre at one metre ahead

  platform::Vector3 sunDirection{0, -1, 0};  // the way the light travels
  platform::Vector3 sunColor{0};
  platform::Vector3 ambientSky{0};
  platform::Vector3 ambientGround{0};
  std::array<PointLightView, 4> points{};
  int pointCount = 0;
  platform::Vector3 fogColor{0};
  float fogStart = 1e9f;
  float fogScale = 0;  // 1 / (end - start); 0 with the fog off
  ShadowView shadow;

  // Whether a world box is at least partly inside the view.
  bool visible(const platform::Vector3& center, const platform::Vector3& extents) const {
    for (const platform::Vector4& p : frustum) {
      const float d = p.x * center.x + p.y * center.y + p.z * center.z + p.w;
      const float r =
          std::abs(p.x) * extents.x + std::abs(p.y) * extents.y + std::abs(p.z) * extents.z;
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
