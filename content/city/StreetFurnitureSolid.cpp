#include "content/city/StreetFurnitureSolid.h"

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace content::city {

const std::vector<Box>& propSolidBoxes(PropKind kind) {
  // Poles a little thicker than drawn, so a fast form does not slip between two steps; the
  // lamp's arm and the sign's plate are above the forms that drive, and left open.
  static const std::array<std::vector<Box>, kPropKinds> boxes{{
      {{{0, 3.0f, 0}, {0.24f, 6.0f, 0.24f}}},           // lamp
      {{{0, 1.3f, 0}, {0.16f, 2.6f, 0.16f}}},           // sign
      {{{0, 0.5f, -0.03f}, {1.8f, 1.0f, 0.56f}}},       // bench
      {{{0, 0.485f, 0}, {0.66f, 0.97f, 0.66f}}},        // bin
      {{{0, 0.45f, 0}, {0.5f, 0.9f, 0.36f}}},           // hydrant
      {{{0, 1.3f, -0.55f}, {3.6f, 2.6f, 0.12f}},        // bus stop: back
       {{-1.75f, 1.25f, 0.55f}, {0.14f, 2.5f, 0.14f}},  // front posts
       {{1.75f, 1.25f, 0.55f}, {0.14f, 2.5f, 0.14f}},
       {{0, 2.5f, 0}, {3.6f, 0.1f, 1.3f}},           // roof
       {{2.2f, 1.4f, 0.3f}, {0.12f, 2.8f, 0.12f}}},  // its sign
  }};
  return boxes[static_cast<size_t>(kind)];
}

std::shared_ptr<const platform::TriangleMesh> streetFurnitureSolid(
    const std::vector<PlacedThing>& props) {
  // Corner k has bit 0 for +X, bit 1 for +Y, bit 2 for +Z; two triangles per face, wound
  // outwards.
  static constexpr uint32_t kFaces[][6] = {{0, 2, 6, 0, 6, 4}, {1, 5, 7, 1, 7, 3},
                                           {0, 4, 5, 0, 5, 1}, {2, 3, 7, 2, 7, 6},
                                           {0, 1, 3, 0, 3, 2}, {4, 6, 7, 4, 7, 5}};
  auto mesh = std::make_shared<platform::TriangleMesh>();
  for (const PlacedThing& prop : props) {
    if (prop.kind < 0 || prop.kind >= kPropKinds) continue;
    const platform::Quaternion turn = platform::math::euler(0, prop.yaw, 0);
    for (const Box& box : propSolidBoxes(static_cast<PropKind>(prop.kind))) {
      const auto first = static_cast<uint32_t>(mesh->vertices.size());
      for (int k = 0; k < 8; ++k) {
        const platform::Vector3 sign((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f,
                                     (k & 4) ? 0.5f : -0.5f);
        mesh->vertices.push_back(prop.position +
                                 turn * ((box.center + sign * box.size) * prop.scale));
      }
      for (const auto& face : kFaces)
        for (uint32_t corner : face) mesh->indices.push_back(first + corner);
    }
  }
  return mesh;
}

}  // namespace content::city
