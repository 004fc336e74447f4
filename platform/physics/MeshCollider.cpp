/*
 * Builds flat quad meshes and works out bounding boxes, first in the mesh's own axes and then in
 * the world.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Transform.h"

namespace platform {

std::shared_ptr<const TriangleMesh> TriangleMesh::quad(float sizeX, float sizeZ) {
  auto mesh = std::make_shared<TriangleMesh>();
  float x = sizeX * 0.5f, z = sizeZ * 0.5f;
  mesh->vertices = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
  // Both triangles are wound so that the cross product of their edges points to +Y, which makes
  // the quad face up.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

Bounds TriangleMesh::localBounds() const {
  if (vertices.empty()) return {};
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

Bounds MeshCollider::bounds() const {
  if (!mesh_) return Bounds{transform().position(), Vector3(0)};
  Bounds local = mesh_->localBounds();
  Bounds world{transform().transformPoint(local.center), Vector3(0)};
  // A rotated box can reach furthest at any corner, so all eight are transformed; the three bits
  // of the counter choose the signs.
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
    world.encapsulate(transform().transformPoint(local.center + sign * local.extents));
  }
  return world;
}

}  // namespace platform
